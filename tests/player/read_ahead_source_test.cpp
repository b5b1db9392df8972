// Reads through the read-ahead window give the file's own bytes, with few reads of the file.
#include "player/read_ahead_source.h"

#include <gtest/gtest.h>

namespace {

// Bytes in memory that count how often they are read.
class CountingSource final : public ByteSource {
 public:
  explicit CountingSource(const ByteSet& bytes) : bytes_(bytes) {
    size_ = bytes.size();
    path_ = "C:\\packed.exe";
  }
  mutable int reads = 0;

 private:
  Status fetch(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const override {
    ++reads;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), count, buffer);
    return Status();
  }
  const ByteSet& bytes_;
};

ByteSet numbered(std::size_t size) {
  ByteSet bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + i / 256);
  return bytes;
}

TEST(ReadAheadSource, SequentialReadsTakeTheFileAWindowAtATime) {
  const ByteSet file = numbered(1000);
  CountingSource inner(file);
  ReadAheadSource source(inner, 256);
  EXPECT_EQ(source.size(), 1000u);
  EXPECT_EQ(source.path(), "C:\\packed.exe");
  ByteSet got(64);
  for (std::uint64_t at = 0; at + 64 <= 1000; at += 64) {
    ASSERT_TRUE(source.readAt(at, got.data(), 64)) << at;
    EXPECT_TRUE(std::equal(got.begin(), got.end(), file.begin() + static_cast<std::ptrdiff_t>(at))) << at;
  }
  EXPECT_EQ(inner.reads, 4);  // 0, 256, 512, 768 (the last window short, at the file's end)
}

TEST(ReadAheadSource, AnyRangeGivesTheFilesBytes) {
  const ByteSet file = numbered(1000);
  struct Case {
    std::uint64_t offset;
    std::size_t count;
  } cases[] = {
      {0, 1},     {255, 2},  // across a window's end
      {900, 100},            // up to the file's end, from a window that holds less than its size
      {10, 256}, {1, 999},   // as large as the window and larger: read straight through
      {500, 0},   {999, 1},   {100, 50}, {90, 20},  // backwards: a new window
  };
  CountingSource inner(file);
  ReadAheadSource source(inner, 256);
  for (const Case& c : cases) {
    ByteSet got(c.count);
    ASSERT_TRUE(source.readAt(c.offset, got.data(), c.count)) << c.offset << "+" << c.count;
    EXPECT_TRUE(std::equal(got.begin(), got.end(), file.begin() + static_cast<std::ptrdiff_t>(c.offset)))
        << c.offset << "+" << c.count;
  }
}

TEST(ReadAheadSource, RangesPastTheEndFailAndLeaveTheWindowUsable) {
  const ByteSet file = numbered(300);
  CountingSource inner(file);
  ReadAheadSource source(inner, 128);
  ByteSet got(16);
  EXPECT_FALSE(source.readAt(290, got.data(), 16));
  EXPECT_FALSE(source.readAt(301, got.data(), 1));
  ASSERT_TRUE(source.readAt(284, got.data(), 16));
  EXPECT_TRUE(std::equal(got.begin(), got.end(), file.begin() + 284));
}

}  // namespace
