// The descriptor inside an open file, for Linux parts of the os layer.
#pragma once

#include "core/os/file_handle.h"

namespace os {

inline int nativeFile(const FileHandle& file) { return static_cast<int>(file.get()); }

}  // namespace os
