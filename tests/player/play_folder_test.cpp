// Play folders: one of its own for every player, its lock beside it, and the sweep that removes
// only what no running player holds.
#include "player/play_folder.h"

#include <gtest/gtest.h>

#include "core/os/os.h"
#include "core/test_folder.h"

namespace {

std::string parentOf(const TestFolder& folder) { return folder.path() + "\\"; }

bool exists(const std::string& path) { return os::entryExists(path); }

TEST(PlayFolder, EveryPlayerGetsAFolderOfItsOwnWithItsLockBeside) {
  TestFolder temp;
  const std::string parent = parentOf(temp);
  // Names taken by a folder or by a lock alone are passed over.
  ASSERT_TRUE(folder_tree::createFolder(parent + "TervaloPlay7"));
  ASSERT_TRUE(os::writeWholeFile(parent + "TervaloPlay8.lock", {}, os::CreateMode::kExclusive));
  PlayFolder first, second;
  ASSERT_TRUE(first.create(parent, 7));
  ASSERT_TRUE(second.create(parent, 7));
  EXPECT_EQ(first.path(), parent + "TervaloPlay9");
  EXPECT_EQ(second.path(), parent + "TervaloPlay10");
  for (const PlayFolder* f : {&first, &second}) {
    EXPECT_TRUE(os::isDirectory(f->path()));
    EXPECT_TRUE(exists(f->path() + ".lock"));
  }

  ASSERT_TRUE(os::writeWholeFile(first.path() + "\\a.pptx", bytesOf("x"), os::CreateMode::kExclusive));
  ASSERT_TRUE(folder_tree::createFolder(first.path() + "\\图"));
  ASSERT_TRUE(os::writeWholeFile(first.path() + "\\图\\b.png", bytesOf("y"), os::CreateMode::kExclusive));
  int pauses = 0;
  EXPECT_TRUE(first.remove(5, [&] { ++pauses; }));
  EXPECT_EQ(pauses, 0);
  EXPECT_FALSE(exists(first.path()));
  EXPECT_FALSE(exists(first.path() + ".lock"));
  EXPECT_TRUE(exists(second.path()));
}

TEST(PlayFolder, SweepRemovesWhatNoRunningPlayerHolds) {
  TestFolder temp;
  const std::string parent = parentOf(temp);
  PlayFolder live;
  ASSERT_TRUE(live.create(parent, 1));
  ASSERT_TRUE(os::writeWholeFile(live.path() + "\\a.pptx", bytesOf("x"), os::CreateMode::kExclusive));
  // Left by players that ended: a folder whose lock is gone, one whose lock nobody holds, a lone lock.
  ASSERT_TRUE(folder_tree::createFolder(parent + "TervaloPlay20"));
  ASSERT_TRUE(folder_tree::createFolder(parent + "TervaloPlay20\\sub"));
  ASSERT_TRUE(os::writeWholeFile(parent + "TervaloPlay20\\sub\\c.txt", bytesOf("z"), os::CreateMode::kExclusive));
  ASSERT_TRUE(folder_tree::createFolder(parent + "TervaloPlay21"));
  ASSERT_TRUE(os::writeWholeFile(parent + "TervaloPlay21.lock", {}, os::CreateMode::kExclusive));
  ASSERT_TRUE(os::writeWholeFile(parent + "TervaloPlay22.lock", {}, os::CreateMode::kExclusive));
  // Names that are not a player's stay whatever they hold.
  for (const char* other : {"TervaloPlay", "TervaloPlayX", "TervaloPlay3a", "MyTervaloPlay4", "其他"}) {
    ASSERT_TRUE(folder_tree::createFolder(parent + other)) << other;
  }

  EXPECT_EQ(sweepAbandonedPlayFolders(parent), 2);
  EXPECT_TRUE(exists(live.path()));
  EXPECT_TRUE(exists(live.path() + "\\a.pptx"));
  EXPECT_TRUE(exists(live.path() + ".lock"));
  for (const char* gone : {"TervaloPlay20", "TervaloPlay21", "TervaloPlay21.lock", "TervaloPlay22.lock"}) {
    EXPECT_FALSE(exists(parent + gone)) << gone;
  }
  for (const char* other : {"TervaloPlay", "TervaloPlayX", "TervaloPlay3a", "MyTervaloPlay4", "其他"}) {
    EXPECT_TRUE(exists(parent + other)) << other;
  }
  EXPECT_TRUE(live.remove(1, nullptr));
}

}  // namespace
