// The os layer: whole files, exclusive creation, size limits, replacing, existence, the temporary folder.
#include "core/os/os.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/sparse_file.h"
#include "core/test_folder.h"

namespace {

TEST(Os, WholeFilesAndExclusiveCreation) {
  TestFolder dir;
  std::string path = dir.file("课件 1.bin");
  ByteSet data = {0, 1, 2, 0xFF, '\\', '/'};
  EXPECT_TRUE(os::writeWholeFile(path, data, os::CreateMode::kExclusive));
  Status taken = os::writeWholeFile(path, {9}, os::CreateMode::kExclusive);
  ASSERT_FALSE(taken);
  EXPECT_TRUE(os::isNameTaken(taken.failure()));
  Outcome<ByteSet> back = os::readWholeFile(path, kTestReadLimit);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, data);
  EXPECT_TRUE(os::writeWholeFile(path, {9}, os::CreateMode::kReplace));
  back = os::readWholeFile(path, kTestReadLimit);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, ByteSet{9});
  Outcome<std::uint64_t> size = os::fileSize(path);
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, 1u);
  EXPECT_TRUE(os::deleteFile(path));
  EXPECT_FALSE(os::entryExists(path));
  back = os::readWholeFile(path, kTestReadLimit);
  ASSERT_FALSE(back);
  // A failure says what, where, and the system's own reason.
  EXPECT_EQ(back.failure().path, path);
  EXPECT_NE(back.failure().systemError, 0);
  Status missingFolder = os::writeWholeFile(dir.file("no\\such\\folder"), data, os::CreateMode::kReplace);
  ASSERT_FALSE(missingFolder);
  EXPECT_FALSE(os::isNameTaken(missingFolder.failure()));
  EXPECT_EQ(missingFolder.failure().path, dir.file("no\\such\\folder"));
}

TEST(Os, ExistenceFindsFilesAndFolders) {
  TestFolder dir;
  EXPECT_TRUE(os::entryExists(dir.path()));
  EXPECT_TRUE(os::isDirectory(dir.path()));
  EXPECT_FALSE(os::entryExists(dir.file("nothing")));
  EXPECT_FALSE(os::entryExists(""));
  std::string file = dir.file("f");
  ASSERT_TRUE(os::writeWholeFile(file, {1}, os::CreateMode::kReplace));
  EXPECT_TRUE(os::entryExists(file));
  EXPECT_FALSE(os::isDirectory(file));
  EXPECT_FALSE(os::readWholeFile(dir.path(), kTestReadLimit));  // a folder is not a readable file
  EXPECT_FALSE(os::fileSize(dir.path()));
}

// A whole-file read never takes more than its limit: a file above it fails before anything is
// held, however large it claims to be, and the message says so.
TEST(Os, WholeFileReadsStopAtTheirLimit) {
  TestFolder dir;
  std::string path = dir.file("limit.bin");
  ASSERT_TRUE(os::writeWholeFile(path, ByteSet(1000, 7), os::CreateMode::kReplace));
  EXPECT_TRUE(os::readWholeFile(path, 1000));
  Outcome<ByteSet> over = os::readWholeFile(path, 999);
  ASSERT_FALSE(over);
  EXPECT_NE(over.failure().what.find("too large"), std::string::npos) << over.failure().what;
  EXPECT_EQ(over.failure().path, path);

  // Sizes that take no room on a disk that keeps holes; without the limit the read would first
  // ask for all of it in memory. A file system that cannot hold the largest leaves it out.
  struct Case {
    std::uint64_t size;
    const char* shown;
  } cases[] = {{std::uint64_t(300) << 20, "300 MiB"}, {std::uint64_t(64) << 30, "64 GiB"}};
  for (const Case& c : cases) {
    std::filesystem::path huge = dir.native() / "huge.bin";
    const bool made = makeSparseFile(huge, c.size);
    if (!made && c.size >= (std::uint64_t(2) << 30)) continue;
    ASSERT_TRUE(made) << c.shown;
    Outcome<ByteSet> big = os::readWholeFile(dir.file("huge.bin"), std::uint64_t(256) << 20);
    ASSERT_FALSE(big) << c.shown;
    EXPECT_NE(big.failure().what.find(c.shown), std::string::npos) << big.failure().what;
  }
}

TEST(Os, ReplaceFilePutsTheNewFileInPlaceOfARegularFileOnly) {
  TestFolder dir;
  std::string fresh = dir.file("new.tmp"), old = dir.file("输出.exe");
  ASSERT_TRUE(os::writeWholeFile(fresh, {1, 2, 3}, os::CreateMode::kReplace));
  ASSERT_TRUE(os::writeWholeFile(old, ByteSet(5000, 9), os::CreateMode::kReplace));
  ASSERT_TRUE(os::replaceFile(fresh, old));
  EXPECT_FALSE(os::entryExists(fresh));
  EXPECT_EQ(os::readWholeFile(old, kTestReadLimit).valueOr({}), (ByteSet{1, 2, 3}));
  // No earlier file: the new one simply takes the name.
  ASSERT_TRUE(os::writeWholeFile(fresh, {4}, os::CreateMode::kReplace));
  ASSERT_TRUE(os::replaceFile(fresh, dir.file("first.exe")));
  EXPECT_EQ(os::readWholeFile(dir.file("first.exe"), kTestReadLimit).valueOr({}), ByteSet{4});
  // A folder in the way is refused and left as it was, and so is the new file.
  std::filesystem::create_directory(dir.native() / "folder.exe");
  ASSERT_TRUE(os::writeWholeFile(fresh, {5}, os::CreateMode::kReplace));
  Status refused = os::replaceFile(fresh, dir.file("folder.exe"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure().path, dir.file("folder.exe"));
  EXPECT_TRUE(os::isDirectory(dir.file("folder.exe")));
  EXPECT_TRUE(os::entryExists(fresh));
}

TEST(Os, FoldersAndPaths) {
  std::string temp = os::tempFolder();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), '\\');
  EXPECT_TRUE(os::isDirectory(temp));
  std::string program = os::programFolder();
  ASSERT_FALSE(program.empty());
  EXPECT_NE(program.back(), '\\');
  EXPECT_TRUE(os::isDirectory(program));
  std::string path;
  ASSERT_TRUE(os::internalPath("a/b/c.ppt", path));
  EXPECT_EQ(path, "a\\b\\c.ppt");
  std::uint32_t t1 = os::tickCount(), t2 = os::tickCount();
  EXPECT_LE(t2 - t1, 1000u);
  os::trimWorkingSet();
}

// A bare file name gets the working folder in front; a full path stays as it is.
TEST(Os, AbsolutePathsStartFromTheWorkingFolder) {
  TestFolder dir;
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.native());
  Outcome<std::string> bare = os::absolutePath("课件.pptx");
  Outcome<std::string> full = os::absolutePath(dir.file("x.exe"));
  std::filesystem::current_path(previous);
  ASSERT_TRUE(bare);
  EXPECT_EQ(*bare, dir.file("课件.pptx"));
  ASSERT_TRUE(full);
  EXPECT_EQ(*full, dir.file("x.exe"));
}

}  // namespace
