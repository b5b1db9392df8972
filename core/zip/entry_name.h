// The rule for entry names that may be extracted: plain relative paths, judged by whole GBK characters.
#pragma once

#include <string_view>

namespace zip {

// Why a stored name (GBK bytes, "/" or "\" between parts) is no plain relative path: a drive, a
// leading separator, a ".." part, a device name, a control character, broken GBK, an empty or
// over-long name. Empty when the name may be extracted below a folder.
std::string_view entryNameProblem(std::string_view name);

inline bool isPlainRelativeName(std::string_view name) { return entryNameProblem(name).empty(); }

}  // namespace zip
