// Dashed lines cut into their dashes, so that every painter draws dashes the same way (the
// Direct2D under Wine ignores a stroke's dash pattern).
#pragma once

#include <vector>

#include "show/display_list.h"

namespace show::render {

// The dashes of path once moved by transform, as open sub-paths of lines in the transform's
// target coordinates. pattern holds on, off, ... lengths in those coordinates (an odd count is
// taken twice, as on and off alternate); it restarts on every sub-path and runs on across
// corners. Curves become chords of about `chord` long. A pattern that cannot dash (empty, with
// no length, or far too fine for the path) leaves the path whole, moved.
Path dashPath(const Path& path, const Transform& transform, std::vector<double> pattern, double chord);

}  // namespace show::render
