// The archive sinks: a file sink keeps exactly the bytes a memory sink keeps, through seeks and cuts.
#include "core/zip/zip_sink.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/os/os.h"
#include "core/test_folder.h"

namespace {

ByteSet run(std::uint8_t first, std::size_t n) {
  ByteSet out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(first + i);
  return out;
}

// The same steps on any sink.
using Steps = std::function<bool(ZipSink&)>;

TEST(ZipSink, FileSinkKeepsWhatTheMemorySinkKeeps) {
  struct Case {
    const char* what;
    Steps steps;
    std::uint64_t end;
  } cases[] = {
      // An entry dropped after some of its data: the next bytes follow the cut directly.
      {"cut after appending, then append",
       [](ZipSink& s) { return s.write(run(1, 100)) && s.seek(40) && s.truncate() && s.write(run(200, 10)); }, 50},
      {"a header rewritten in place, then a cut behind it",
       [](ZipSink& s) {
         return s.write(run(1, 30)) && s.write(run(50, 70)) && s.seek(0) && s.write(run(9, 30)) && s.seek(100) &&
                s.write(run(3, 20)) && s.seek(100) && s.truncate() && s.write(run(7, 5));
       },
       105},
      {"cut to nothing, then append", [](ZipSink& s) { return s.write(run(1, 64)) && s.seek(0) && s.truncate() && s.write(run(5, 3)); }, 3},
      {"two cuts in a row", [](ZipSink& s) {
         return s.write(run(1, 80)) && s.seek(60) && s.truncate() && s.seek(20) && s.truncate() && s.write(run(90, 4));
       }, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemorySink memory;
    ASSERT_TRUE(c.steps(memory));
    TestFolder dir;
    {
      archive_fs::OutputFile file;
      ASSERT_TRUE(file.create(dir.file("a.zip")));
      FileSink sink(file);
      ASSERT_TRUE(c.steps(sink));
      EXPECT_EQ(sink.endOffset(), c.end);
      ASSERT_TRUE(file.close());
    }
    EXPECT_EQ(memory.bytes().size(), c.end);
    EXPECT_EQ(os::readWholeFile(dir.file("a.zip"), kTestReadLimit).valueOr({}), memory.bytes());
  }
}

TEST(ZipSink, SeekingPastTheEndFails) {
  MemorySink sink;
  ASSERT_TRUE(sink.write(run(1, 10)));
  EXPECT_FALSE(sink.seek(11));
  EXPECT_TRUE(sink.seek(10));
}

}  // namespace
