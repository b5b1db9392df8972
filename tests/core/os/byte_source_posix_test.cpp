// Linux files that must not hang or exhaust a byte source: a pipe without a writer, devices, a huge sparse file.
#include "core/os/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/os/os.h"
#include "core/test_folder.h"

namespace {

TEST(ByteSourcePosix, PipesAndDevicesAreRefusedAtOnce) {
  TestFolder folder;
  const std::string fifo = (folder.native() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;  // as the program names it
  };
  // The fifo has no writer, so an open that did not look at the file's type first would block
  // here.
  const Case cases[] = {{folder.file("fifo")}, {"\\dev\\null"}, {"\\dev\\zero"}};
  for (const Case& c : cases) {
    FileByteSource source;
    // A blocking open of a pipe would wait for a writer for ever.
    Status s = source.open(c.path);
    // ASSERT stops at the first path that opens, which would otherwise be left open for the next
    // checks.
    ASSERT_FALSE(s) << c.path;
    EXPECT_EQ(s.failure().what, "not a regular file (a folder, a pipe or a device)") << c.path;
  }
}

TEST(ByteSourcePosix, HugeSparseFileIsReadWhereAsked) {
  TestFolder folder;
  const std::string native = (folder.native() / "sparse.bin").string();
  int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  // 64 GiB is past any 32-bit size or offset, so the size and both reads check 64-bit handling.
  const std::uint64_t size = 64ull << 30;
  const int cut = ::ftruncate(fd, static_cast<off_t>(size));
  const std::uint8_t mark[] = {'e', 'n', 'd'};
  // ftruncate leaves a hole with no data stored, and only the last three bytes are written. A file
  // system that refuses either step skips the test instead of failing it.
  const bool marked = cut == 0 && ::pwrite(fd, mark, 3, static_cast<off_t>(size - 3)) == 3;
  ::close(fd);
  if (!marked) GTEST_SKIP() << "no 64 GiB sparse file on this file system";
  FileByteSource source;
  ASSERT_TRUE(source.open(folder.file("sparse.bin")));
  EXPECT_EQ(source.size(), size);
  std::uint8_t buffer[3];
  ASSERT_TRUE(source.readAt(size - 3, buffer, 3));
  EXPECT_EQ(ByteSet(buffer, buffer + 3), ByteSet({'e', 'n', 'd'}));
  // Halfway lies inside the hole, which reads as zeros.
  ASSERT_TRUE(source.readAt(size / 2, buffer, 3));
  EXPECT_EQ(ByteSet(buffer, buffer + 3), ByteSet(3, 0));
}

TEST(ByteSourcePosix, FileCutShorterAfterOpeningEndsEarly) {
  TestFolder folder;
  const std::string native = (folder.native() / "shrinks.bin").string();
  ASSERT_TRUE(os::writeWholeFile(folder.file("shrinks.bin"), ByteSet(5000, 'x'), os::CreateMode::kReplace));
  FileByteSource source;
  ASSERT_TRUE(source.open(folder.file("shrinks.bin")));
  // The file shrinks from 5000 to 1000 bytes while the source is still open.
  ASSERT_EQ(::truncate(native.c_str(), 1000), 0);
  std::uint8_t buffer[100];
  // Bytes 900 to 999 still exist, but a read from 950 runs past the new end at 1000.
  EXPECT_TRUE(source.readAt(900, buffer, 100));
  Status s = source.readAt(950, buffer, 100);
  ASSERT_FALSE(s);
  EXPECT_EQ(s.failure().what, "the file ended early (it shrank while being read)");
}

}  // namespace
