// The WinINet handle owner closes its handle with the right call.
#include "online/internet_handle_win32.h"

#include <gtest/gtest.h>

namespace {

TEST(Win32Handle, InternetHandleIsClosedWhenItsOwnerEnds) {
  HINTERNET session = nullptr;
  {
    // A session makes no connection; it is only a handle.
    win32::UniqueInternet owned(InternetOpenW(L"Tervalo test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
    if (!owned.valid()) GTEST_SKIP() << "WinINet gave no session handle";
    session = owned.get();
    DWORD type = 0, size = sizeof type;
    EXPECT_TRUE(InternetQueryOptionW(session, INTERNET_OPTION_HANDLE_TYPE, &type, &size));
  }
  DWORD type = 0, size = sizeof type;
  EXPECT_FALSE(InternetQueryOptionW(session, INTERNET_OPTION_HANDLE_TYPE, &type, &size));
}

}  // namespace
