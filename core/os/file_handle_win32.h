// The HANDLE inside an open file, for Windows parts of the os layer.
#pragma once

#include <windows.h>

#include "core/os/file_handle.h"

namespace os {

inline HANDLE nativeFile(const FileHandle& file) { return reinterpret_cast<HANDLE>(file.get()); }

}  // namespace os
