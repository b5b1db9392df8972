// One-line owners for Win32 kernel handles, each with its own invalid value. Windows-only code
// includes this; the owners of drawing resources are in core/os/gdi_owner_win32.h, of COM
// interfaces in core/os/com_owner_win32.h, of WinINet handles in online/internet_handle_win32.h.
#pragma once

#include <windows.h>

#include "core/base/unique_resource.h"

namespace win32 {

using UniqueFile = UniqueResource<HANDLE, CloseHandle, -1>;  // CreateFileW fails with INVALID_HANDLE_VALUE
using UniqueObject = UniqueResource<HANDLE, CloseHandle>;    // processes, threads, events fail with null

}  // namespace win32
