// The text a drop of files hands to the window's handler, as the system's drop target builds it.
#pragma once

#include <string>
#include <vector>

namespace ui {

// One file: its full path alone. Several files at once: every path followed by CR LF, so the
// text of a multi-file drop ends in CR LF. No files: the empty text.
std::string droppedFilesText(const std::vector<std::string>& paths);

}  // namespace ui
