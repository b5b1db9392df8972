// The owner of WinINet handles, which only the network seam uses.
#pragma once

#include <windows.h>
#include <wininet.h>

#include "core/base/unique_resource.h"

namespace win32 {

using UniqueInternet = UniqueResource<HINTERNET, InternetCloseHandle>;  // sessions, connections, requests

}  // namespace win32
