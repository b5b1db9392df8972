// The kernel handle owners: each closes its handle with the right call and leaves its kind's
// invalid value alone.
#include "core/os/win32_handle.h"

#include <gtest/gtest.h>

namespace {

bool kernelHandleOpen(HANDLE h) {
  DWORD flags = 0;
  return GetHandleInformation(h, &flags) != 0;
}

TEST(Win32Handle, KernelObjectIsClosedWhenItsOwnerEnds) {
  HANDLE event = nullptr;
  {
    win32::UniqueObject owned(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(owned.valid());
    event = owned.get();
    EXPECT_TRUE(kernelHandleOpen(event));
  }
  EXPECT_FALSE(kernelHandleOpen(event));
}

TEST(Win32Handle, FailedOpensGiveNoValidOwner) {
  win32::UniqueFile missing(CreateFileW(L"Z:\\no\\such\\folder\\file", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_EQ(missing.get(), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(missing.valid());
  EXPECT_FALSE(win32::UniqueObject(nullptr).valid());
}

}  // namespace
