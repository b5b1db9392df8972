// ArchiveBuilder with workers: the same archive with any number of them, pieces of large entries,
// stored blocks, and progress, pause, stop and a failing worker as with none.
#include "core/archive/archive_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "core/os/byte_source.h"
#include "core/os/os.h"
#include "core/random_bytes.h"
#include "core/test_folder.h"
#include "core/test_files.h"
#include "core/archive/build_run.h"
#include "core/text/gbk_text.h"
#include "core/zip/zip_reader.h"
#include "core/zip_decoder.h"

namespace {

constexpr std::size_t kPiece = 96 * 1024;  // small pieces, so that small files make many


ArchiveSettings withWorkers(unsigned threads, PieceCoder coder = {}) {
  ArchiveSettings s;
  s.threads = threads;
  s.pieceSize = kPiece;
  s.coder = std::move(coder);
  return s;
}

// Every entry as our own reader gives it back, its size and crc-32 checked on the way.
std::vector<std::pair<std::string, ByteSet>> readBack(const std::string& path) {
  std::vector<std::pair<std::string, ByteSet>> out;
  FileByteSource source;
  Status opened = source.open(path);
  EXPECT_TRUE(opened) << opened.failure().what;
  if (!opened) return out;
  Outcome<ZipReader> reader = ZipReader::open(source);
  EXPECT_TRUE(reader) << reader.failure().what;
  if (!reader) return out;
  for (std::size_t i = 0; i < reader->entries().size(); ++i) {
    ByteSet data;
    Status got = reader->extract(i, [&](const std::uint8_t* bytes, std::size_t size) {
      data.insert(data.end(), bytes, bytes + size);
      return Status();
    });
    EXPECT_TRUE(got) << reader->entries()[i].name << ": " << (got ? "" : got.failure().what);
    out.emplace_back(reader->entries()[i].name, std::move(data));
  }
  return out;
}

// A folder of files whose sizes fall on and beside piece boundaries, of text and of noise, and
// stored entries larger than a piece.
struct PieceFolder {
  explicit PieceFolder(const TestFolder& dir) : path(dir.file("src")) {
    makeFolder(path);
    makeFolder(path + "\\media");
    const std::size_t sizes[] = {0, 1, kPiece - 1, kPiece, kPiece + 1, 7 * kPiece + 4321};
    unsigned seed = 1;
    for (std::size_t size : sizes) {
      std::string n = std::to_string(size);
      files.push_back({"text" + n + ".xml", textBytes(size, seed++)});
      files.push_back({"media\\noise" + n + ".png", randomBytes(size, seed++)});
    }
    files.push_back({"media\\clips.zip", randomBytes(3 * kPiece + 5, seed++)});
    // A presentation: text and pictures in turn, inside pieces and across their boundaries.
    ByteSet mixed;
    for (int i = 0; mixed.size() < 6 * kPiece; ++i) {
      appendBytes(mixed, i % 2 ? randomBytes(40000 + 1000 * i, seed++) : textBytes(30000 + 700 * i, seed++));
    }
    files.push_back({"slides.ppt", mixed});
    for (const auto& [name, data] : files) writeFile(path + "\\" + name, data);
  }

  const ByteSet& contentOf(std::string name) const {
    for (char& c : name) c = c == '/' ? '\\' : c;
    for (const auto& f : files) {
      if (f.first == name) return f.second;
    }
    static const ByteSet none;
    return none;
  }

  std::string path;
  std::vector<std::pair<std::string, ByteSet>> files;
};

TEST(ArchiveBuilderWorkers, AnyNumberOfWorkersGivesTheSameEntries) {
  TestFolder dir;
  PieceFolder src(dir);
  test_zip::Archive first;
  for (unsigned threads : {1u, 2u, 8u}) {
    SCOPED_TRACE(threads);
    std::string target = dir.file("out" + std::to_string(threads) + ".zip");
    BuildRun run = build(src.path, target, withWorkers(threads));
    ASSERT_EQ(run.result, ArchiveBuilder::kWritten) << run.failure.what;
    test_zip::Archive a = readArchive(target);
    ASSERT_EQ(a.problem, "");
    ASSERT_EQ(a.central.size(), src.files.size() + 1);  // and the media/ folder
    const std::size_t total = a.central.size();
    std::vector<int> expected;
    for (std::size_t c = 1; c <= total; ++c) expected.push_back(static_cast<int>(double(c) / double(total) * 100.0));
    EXPECT_EQ(run.reports, expected);
    for (std::size_t i = 0; i < a.central.size(); ++i) {
      const test_zip::CentralHeader& c = a.central[i];
      const test_zip::LocalHeader& l = a.local[i];
      SCOPED_TRACE(c.name);
      if (c.name == "media/") continue;
      const ByteSet& data = src.contentOf(c.name);
      const bool stored = c.name == "media/clips.zip";
      EXPECT_EQ(c.method, stored ? 0 : 8);
      EXPECT_EQ(c.flags, stored ? 0 : 2);
      EXPECT_EQ(l.method, c.method);
      EXPECT_EQ(l.flags, c.flags);
      EXPECT_EQ(c.size, data.size());
      EXPECT_EQ(l.size, data.size());
      EXPECT_EQ(c.crc, test_zip::bitwiseCrc32(data));
      EXPECT_EQ(l.crc, c.crc);
      EXPECT_EQ(l.compressedSize, c.compressedSize);
      ByteSet content;
      ASSERT_TRUE(test_zip::contentOf(l, content));
      EXPECT_EQ(content, data);
      if (c.name.find("noise") != std::string::npos) {
        // Stored blocks: each piece costs its own size and 5 bytes per block of up to 65535 bytes.
        std::size_t cost = data.empty() ? 2 : 0;
        for (std::size_t at = 0; at < data.size(); at += kPiece) {
          std::size_t n = std::min(kPiece, data.size() - at);
          cost += n + 5 * ((n + 65534) / 65535);
        }
        EXPECT_EQ(c.compressedSize, cost);
      }
      if (c.name.find("text") != std::string::npos && data.size() > 1000) {
        EXPECT_LT(c.compressedSize, data.size() / 3);
      }
      if (!first.central.empty()) {
        EXPECT_EQ(l.data, first.local[i].data);  // the very same deflate bytes
      }
    }
    if (first.central.empty()) first = a;
    auto entries = readBack(target);
    ASSERT_EQ(entries.size(), a.central.size());
    for (const auto& [name, data] : entries) EXPECT_EQ(data, src.contentOf(name)) << name;
  }
}

TEST(ArchiveBuilderWorkers, SingleFileArchiveIsByteForByteTheSame) {
  TestFolder dir;
  ByteSet data = textBytes(5 * kPiece + 3, 40);
  appendBytes(data, randomBytes(3 * kPiece, 41));
  writeFile(dir.file("talk.ppt"), data);
  ByteSet archives[3];
  unsigned threads[] = {1, 2, 8};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(build(dir.file("talk.ppt"), dir.file("one.zip"), withWorkers(threads[i])).result, ArchiveBuilder::kWritten);
    Outcome<ByteSet> read = os::readWholeFile(dir.file("one.zip"), kTestReadLimit);
    ASSERT_TRUE(read);
    archives[i] = *read;
  }
  EXPECT_EQ(archives[0], archives[1]);
  EXPECT_EQ(archives[0], archives[2]);
  test_zip::Archive a = test_zip::decode(archives[0]);
  ASSERT_EQ(a.problem, "");
  ByteSet content;
  ASSERT_TRUE(test_zip::contentOf(a.local[0], content));
  EXPECT_EQ(content, data);
}


// A mark in a file's bytes where a failing coder gives up.
const std::string kFailHere = "<<the coder fails on this piece>>";

// Counts the pieces coded; its coder fails a piece that holds the mark, as a worker whose zlib fails.
struct Probe {
  std::atomic<int> coded{0};     // pieces a worker has begun
  std::atomic<int> finished{0};  // of those, the ones it is done with
  PieceCoder coder() {
    return [this](const PieceTask& t, DeflateStream& s) {
      ++coded;
      auto own = t.input.begin() + static_cast<std::ptrdiff_t>(t.dictionarySize);
      const bool fails = std::search(own, t.input.end(), kFailHere.begin(), kFailHere.end()) != t.input.end();
      PieceResult result = fails ? PieceResult{} : codePiece(t, s);
      ++finished;
      return result;
    };
  }
  // The pieces begun once no worker is busy and none has begun another for a tenth of a second;
  // waited for however slow the machine, for at most a minute.
  int settled() const {
    int seen = -1;
    for (int look = 0; look < 600; ++look) {
      const int now = coded;
      if (now == seen && finished == now) break;
      seen = now;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return seen;
  }
};

TEST(ArchiveBuilderWorkers, PausedBuildCodesNoMoreThanIsAlreadyHandedIn) {
  TestFolder dir;
  const std::size_t pieces = 60;
  writeFile(dir.file("big.ppt"), textBytes(pieces * kPiece, 50));
  for (unsigned threads : {1u, 2u, 8u}) {
    SCOPED_TRACE(threads);
    Probe probe;
    int calls = 0;
    int codedEarly = -1, codedLate = -1;
    // The 100th control call stands for a pause: the build waits there, as a paused job does.
    // The workers finish the pieces handed in meanwhile (awaited, however slow the machine), then
    // nothing more happens.
    auto control = [&] {
      if (++calls == 100) {
        codedEarly = probe.settled();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        codedLate = probe.coded;
      }
      return true;
    };
    BuildRun run = build(dir.file("big.ppt"), dir.file("big.zip"), withWorkers(threads, probe.coder()), control);
    ASSERT_EQ(run.result, ArchiveBuilder::kWritten) << run.failure.what;
    EXPECT_EQ(codedLate, codedEarly);
    // Fewer than 100 reads of 16 KiB had been made: nothing beyond them was read or coded.
    EXPECT_LE(codedLate, static_cast<int>(100 * 16 * 1024 / kPiece));
    EXPECT_EQ(probe.coded.load(), static_cast<int>(pieces));
  }
}

TEST(ArchiveBuilderWorkers, StopInTheMiddleOfAnEntryLeavesWholeEntriesOnly) {
  TestFolder dir;
  std::string src = dir.file("src");
  makeFolder(src);
  writeFile(src + "\\a.ppt", textBytes(40000, 60));
  writeFile(src + "\\b.ppt", textBytes(20 * kPiece, 61));
  writeFile(src + "\\c.png", randomBytes(20 * kPiece, 62));
  const std::vector<std::string> walk = {"a.ppt", "b.ppt", "c.png"};
  // Where the stop lands, and the most entries that can be whole by then. The 5th call is the one
  // before a.ppt's header; later ones fall while b.ppt or c.png is read, and entries coded but not
  // yet written are dropped, so fewer may be there.
  struct Case {
    int stopAt;
    std::size_t mostEntries;
  } cases[] = {{5, 0}, {80, 1}, {200, 2}};
  for (unsigned threads : {1u, 2u, 8u}) {
    for (const auto [stopAt, mostEntries] : cases) {
      SCOPED_TRACE(std::to_string(threads) + " workers, stop at call " + std::to_string(stopAt));
      int calls = 0;
      bool askedAfterStop = false;
      auto control = [&] {
        askedAfterStop = askedAfterStop || calls >= stopAt;
        return ++calls < stopAt;
      };
      BuildRun folder = build(src, dir.file("folder.zip"), withWorkers(threads), control);
      EXPECT_EQ(folder.result, ArchiveBuilder::kFailed);
      EXPECT_FALSE(askedAfterStop);
      test_zip::Archive a = readArchive(dir.file("folder.zip"));
      ASSERT_EQ(a.problem, "");
      EXPECT_EQ(a.central.size(), folder.reports.size());
      EXPECT_EQ(readBack(dir.file("folder.zip")).size(), a.central.size());
      ASSERT_LE(a.central.size(), mostEntries);
      for (std::size_t i = 0; i < a.central.size(); ++i) EXPECT_EQ(a.central[i].name, walk[i]);
      for (std::size_t i = 0; i < a.local.size(); ++i) {
        ByteSet content;
        EXPECT_TRUE(test_zip::contentOf(a.local[i], content)) << a.central[i].name;
      }

      if (stopAt > 100) continue;  // b.ppt alone is read in about 120 calls
      calls = 0;
      BuildRun single = build(src + "\\b.ppt", dir.file("single.zip"), withWorkers(threads), control);
      EXPECT_EQ(single.result, ArchiveBuilder::kFailed);
      EXPECT_FALSE(askedAfterStop);
      EXPECT_FALSE(os::entryExists(dir.file("single.zip")));
    }
  }
}

TEST(ArchiveBuilderWorkers, FailingWorkerFailsTheBuildAndStopsTheOthers) {
  TestFolder dir;
  std::string src = dir.file("src");
  makeFolder(src);
  writeFile(src + "\\a.ppt", textBytes(2 * kPiece, 70));
  ByteSet b = textBytes(30 * kPiece, 71);  // its 4th piece fails
  std::copy(kFailHere.begin(), kFailHere.end(), b.begin() + static_cast<std::ptrdiff_t>(3 * kPiece + 100));
  writeFile(src + "\\b.ppt", b);
  writeFile(src + "\\c.ppt", textBytes(kPiece, 72));
  for (unsigned threads : {1u, 2u, 8u}) {
    SCOPED_TRACE(threads);
    Probe probe;
    BuildRun folder = build(src, dir.file("folder.zip"), withWorkers(threads, probe.coder()));
    EXPECT_EQ(folder.result, ArchiveBuilder::kFailed);
    EXPECT_EQ(folder.failure.path, src + "\\b.ppt");
    EXPECT_NE(folder.failure.what.find("compression"), std::string::npos) << folder.failure.what;
    // Reading stopped soon after: b.ppt was not read to its end (32 pieces with a.ppt's).
    const int codedAtEnd = probe.coded;
    EXPECT_LT(codedAtEnd, 32);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(probe.coded.load(), codedAtEnd);  // no worker is left running
    test_zip::Archive a = readArchive(dir.file("folder.zip"));
    ASSERT_EQ(a.problem, "");
    ASSERT_EQ(a.central.size(), 1u);
    EXPECT_EQ(a.central[0].name, "a.ppt");
    EXPECT_EQ(folder.reports, (std::vector<int>{33}));

    Probe single;
    BuildRun one = build(src + "\\b.ppt", dir.file("single.zip"), withWorkers(threads, single.coder()));
    EXPECT_EQ(one.result, ArchiveBuilder::kFailed);
    EXPECT_FALSE(os::entryExists(dir.file("single.zip")));
  }
}

TEST(ArchiveBuilderWorkers, DefaultIsOneWorkerPerCoreAndAtLeastTwo) {
  EXPECT_EQ(ArchiveBuilder::workersFor(0), std::max(2u, std::thread::hardware_concurrency()));
}

}  // namespace
