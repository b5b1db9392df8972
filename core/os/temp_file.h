// Temporary files that no two runs can share: each name is taken by creating its file exclusively.
#pragma once

#include <string>
#include <string_view>

#include "core/base/byte_set.h"
#include "core/base/failure.h"

namespace os {

// Creates folder + prefix + N + suffix holding data, for the first N = 0, 1, 2, ... whose name is
// free, and returns its path. A name taken meanwhile by another run is stepped over. folder is
// empty (the working folder) or ends in a backslash.
Outcome<std::string> createFreeTempFile(const std::string& folder, std::string_view prefix, const ByteSet& data,
                                        std::string_view suffix = {});

// Creates a fresh file holding data in the folder of target (tervalo + N + .tmp), for a new
// version of target that replaces it only when it is complete.
Outcome<std::string> createFreeFileBeside(const std::string& target, const ByteSet& data);

}  // namespace os
