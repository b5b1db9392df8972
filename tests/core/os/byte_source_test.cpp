// Byte sources: reads at offsets within the size, refusals outside it, files that are no regular file.
#include "core/os/byte_source.h"

#include <gtest/gtest.h>

#include "core/os/os.h"
#include "core/test_folder.h"

namespace {

// Each byte is i * 7 cut to eight bits, so the pattern repeats only every 256 positions (i = 37
// gives 259, stored as 3), and a read shifted by a few bytes compares unequal.
ByteSet counting(std::size_t n) {
  ByteSet out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(i * 7);
  return out;
}

// The reads every source must answer alike: inside, at the very end, and past it.
void checkReads(const ByteSource& source, const ByteSet& bytes) {
  // The byte set must hold at least 1050 bytes, since the last check takes bytes 1000 to 1049.
  ASSERT_EQ(source.size(), bytes.size());
  std::uint8_t buffer[100];
  ASSERT_TRUE(source.readAt(0, buffer, 10));
  EXPECT_TRUE(std::equal(buffer, buffer + 10, bytes.begin()));
  // The last 100 bytes end exactly at the size, so a read that touches the final byte must
  // succeed.
  ASSERT_TRUE(source.readAt(bytes.size() - 100, buffer, 100));
  EXPECT_TRUE(std::equal(buffer, buffer + 100, bytes.end() - 100));
  // A zero-length read at exactly the size counts as inside.
  EXPECT_TRUE(source.readAt(bytes.size(), buffer, 0));

  struct Range {
    std::uint64_t offset;
    std::size_t count;
  };
  // The four cases are one byte too long, one byte at the end, zero bytes past the end, and an
  // offset near 2^64 where offset plus count would wrap round to 4.
  const Range outside[] = {{bytes.size() - 99, 100}, {bytes.size(), 1}, {bytes.size() + 1, 0}, {~0ull - 5, 10}};
  for (const Range& r : outside) {
    Status s = source.readAt(r.offset, buffer, r.count);
    ASSERT_FALSE(s) << r.offset << "+" << r.count;
    EXPECT_EQ(s.failure().what, "a read runs past the end of the file");
    // The failure names the source's own path, which is empty for a memory source.
    EXPECT_EQ(s.failure().path, source.path());
  }
  Outcome<ByteSet> piece = source.bytesAt(1000, 50);
  ASSERT_TRUE(piece);
  EXPECT_EQ(*piece, ByteSet(bytes.begin() + 1000, bytes.begin() + 1050));
  // A piece one byte longer than what remains is refused.
  EXPECT_FALSE(source.bytesAt(bytes.size() - 10, 11));
}

TEST(ByteSource, MemoryAndFileAnswerTheSameReads) {
  const ByteSet bytes = counting(100000);
  MemoryByteSource memory(bytes);
  EXPECT_EQ(memory.path(), "");
  checkReads(memory, bytes);

  TestFolder folder;
  const std::string path = folder.file("数据.bin");
  ASSERT_TRUE(os::writeWholeFile(path, bytes, os::CreateMode::kReplace));
  FileByteSource file;
  ASSERT_TRUE(file.open(path));
  EXPECT_EQ(file.path(), path);
  checkReads(file, bytes);
}

TEST(ByteSource, EmptyFileHasNothingToRead) {
  TestFolder folder;
  const std::string path = folder.file("empty");
  ASSERT_TRUE(os::writeWholeFile(path, {}, os::CreateMode::kReplace));
  FileByteSource file;
  ASSERT_TRUE(file.open(path));
  EXPECT_EQ(file.size(), 0u);
  std::uint8_t b;
  EXPECT_FALSE(file.readAt(0, &b, 1));
}

TEST(ByteSource, MissingFilesAndFoldersAreRefused) {
  TestFolder folder;
  FileByteSource file;
  Status missing = file.open(folder.file("nothing.exe"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.failure().what, "cannot open the file for reading");
  EXPECT_EQ(missing.failure().path, folder.file("nothing.exe"));
  EXPECT_NE(missing.failure().systemError, 0);

  Status isFolder = file.open(folder.path());
  ASSERT_FALSE(isFolder);
  EXPECT_EQ(isFolder.failure().what, "not a regular file (a folder, a pipe or a device)");
  EXPECT_EQ(file.size(), 0u);
}

}  // namespace
