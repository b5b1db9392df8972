// Linux paths: the program's GBK backslash paths to and from UTF-8 slash paths, and regular files.
#pragma once

#include <string>

#include "core/base/failure.h"

namespace os {

bool nativePath(const std::string& path, std::string& native);
bool pathFromNative(const std::string& native, std::string& path);

// Opens a regular file and nothing else, without waiting: a named pipe fails at once instead of
// holding the caller until its other end comes. O_TRUNC is never passed, so that nothing is cut
// before the file is known to be a regular one. what says what was meant ("cannot read the file").
Outcome<int> openRegularFile(const std::string& path, int flags, const char* what);

}  // namespace os
