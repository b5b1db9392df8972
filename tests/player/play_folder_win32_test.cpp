// Play folders on Windows while another program still holds a file in them: removal gives up after
// its tries, the lock goes, and the next sweep removes the rest once the file is let go.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/os/os.h"
#include "core/test_folder.h"
#include "core/text/gbk_text_win32.h"
#include "player/play_folder.h"

namespace {

TEST(PlayFolderWin32, WhatIsHeldOpenIsLeftForTheNextSweep) {
  TestFolder temp;
  const std::string parent = temp.path() + "\\";
  PlayFolder folder;
  ASSERT_TRUE(folder.create(parent, 1));
  const std::string held = folder.path() + "\\课件.pptx";
  ASSERT_TRUE(os::writeWholeFile(held, bytesOf("slides"), os::CreateMode::kExclusive));
  ASSERT_TRUE(os::writeWholeFile(folder.path() + "\\notes.txt", bytesOf("n"), os::CreateMode::kExclusive));
  // As a presentation program holds its file: open, shared for reading only.
  HANDLE file = CreateFileW(gbk::wideOrEmpty(held).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);

  int pauses = 0;
  EXPECT_FALSE(folder.remove(3, [&] { ++pauses; }));
  EXPECT_EQ(pauses, 2);
  EXPECT_TRUE(os::entryExists(held));
  EXPECT_FALSE(os::entryExists(folder.path() + "\\notes.txt"));
  EXPECT_FALSE(os::entryExists(folder.path() + ".lock"));

  // Still held: the sweep takes what it can and leaves the rest.
  EXPECT_EQ(sweepAbandonedPlayFolders(parent), 0);
  EXPECT_TRUE(os::entryExists(held));
  CloseHandle(file);
  EXPECT_EQ(sweepAbandonedPlayFolders(parent), 1);
  EXPECT_FALSE(os::entryExists(folder.path()));
}

TEST(PlayFolderWin32, ALockIsGoneWithItsOwner) {
  TestFolder temp;
  const std::string lock = temp.path() + "\\TervaloPlay5.lock";
  {
    folder_tree::HeldLock held;
    ASSERT_TRUE(held.create(lock));
    EXPECT_FALSE(folder_tree::lockAbandoned(lock));
    EXPECT_TRUE(os::entryExists(lock));
  }
  EXPECT_FALSE(os::entryExists(lock));
  EXPECT_TRUE(folder_tree::lockAbandoned(lock));
}

}  // namespace
