// Linux side of the path boundary: UTF-8 names with slashes, names the program cannot hold, and
// files that are no regular files.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "core/os/os.h"
#include "core/os/os_posix_path.h"
#include "core/test_folder.h"

namespace {

TEST(OsPosix, PathsCrossTheBoundary) {
  std::string native;
  ASSERT_TRUE(os::nativePath("\\tmp\\课件\\a.ppt", native));
  EXPECT_EQ(native, "/tmp/\xE8\xAF\xBE\xE4\xBB\xB6/a.ppt");
  // 乗 (81 5C) keeps its trail byte: it is no separator.
  ASSERT_TRUE(os::nativePath("\\x\\\x81\x5C", native));
  EXPECT_EQ(native, "/x/\xE4\xB9\x97");
  std::string back;
  ASSERT_TRUE(os::pathFromNative("/x/\xE4\xB9\x97", back));
  EXPECT_EQ(back, "\\x\\\x81\x5C");
  EXPECT_FALSE(os::pathFromNative("/x/a\\b", back));
  EXPECT_FALSE(os::internalPath("a\\b", back));
  EXPECT_FALSE(os::pathFromNative("/x/\xF0\x9F\x98\x80", back));  // no GBK form
}

TEST(OsPosix, TempFolderFollowsTmpdir) {
  const char* old = std::getenv("TMPDIR");
  std::string saved = old ? old : "";
  setenv("TMPDIR", "/var/tmp/", 1);
  EXPECT_EQ(os::tempFolder(), "\\var\\tmp\\");
  setenv("TMPDIR", "/var/tmp", 1);
  EXPECT_EQ(os::tempFolder(), "\\var\\tmp\\");
  if (old) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
}

// Runs what within ten seconds or ends the test program: a call that waits for a pipe's other
// end would otherwise hold the whole suite.
template <class F>
auto withinTenSeconds(const char* what, F f) {
  auto task = std::make_shared<std::packaged_task<decltype(f())()>>(std::move(f));
  auto result = task->get_future();
  std::thread([task] { (*task)(); }).detach();
  if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << what << " still waits after ten seconds";
    std::_Exit(1);
  }
  return result.get();
}

// A named pipe where a file is read, written or replaced is refused at once, and stays a pipe.
TEST(OsPosix, NamedPipesAreRefusedWithoutWaiting) {
  TestFolder dir;
  std::string fifo = dir.file("pipe");
  ASSERT_EQ(::mkfifo((dir.native() / "pipe").c_str(), 0644), 0);
  Outcome<ByteSet> read = withinTenSeconds("reading", [&] { return os::readWholeFile(fifo, kTestReadLimit); });
  ASSERT_FALSE(read);
  EXPECT_NE(read.failure().what.find("not a regular file"), std::string::npos) << read.failure().what;
  for (os::CreateMode mode : {os::CreateMode::kReplace, os::CreateMode::kExclusive}) {
    Status written = withinTenSeconds("writing", [&] { return os::writeWholeFile(fifo, {1}, mode); });
    EXPECT_FALSE(written);
  }
  EXPECT_FALSE(os::fileSize(fifo));
  ASSERT_TRUE(os::writeWholeFile(dir.file("new"), {1}, os::CreateMode::kReplace));
  Status replaced = os::replaceFile(dir.file("new"), fifo);
  ASSERT_FALSE(replaced);
  EXPECT_NE(replaced.failure().what.find("not a regular file"), std::string::npos) << replaced.failure().what;
  struct stat st {};
  ASSERT_EQ(::stat((dir.native() / "pipe").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A file that reports no size but has bytes (as under /proc) is still held to the limit.
TEST(OsPosix, FilesWithoutASizeAreHeldToTheLimit) {
  Outcome<ByteSet> small = os::readWholeFile("\\proc\\self\\status", kTestReadLimit);
  ASSERT_TRUE(small);
  EXPECT_FALSE(small->empty());
  EXPECT_FALSE(os::readWholeFile("\\proc\\self\\status", 10));
}

}  // namespace
