// ArchiveBuilder on real files: entries, order, progress, attributes, names and the failure results.
#include "core/archive/archive_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "core/text/gbk_text.h"
#include "core/os/os.h"
#include "core/test_folder.h"
#include "core/test_files.h"
#include "core/archive/build_run.h"
#include "core/zip_decoder.h"

namespace {

// A GBK program path as the standard library names it.
std::filesystem::path nativeOf(const std::string& path) {
  // The program path is in GBK with backslashes. Here it becomes UTF-8 with forward slashes, which
  // std::filesystem takes through a u8string.
  std::string utf8;
  gbk::gbkToUtf8(gbk::replaceChar(path, '\\', '/'), utf8);
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

ByteSet someBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  ByteSet out(n);
  // Only the values 0 to 6 appear: small enough to deflate well, yet random enough not to
  // collapse.
  for (auto& b : out) b = static_cast<std::uint8_t>(rng() % 7);  // compressible, but not trivially
  return out;
}


// Decodes the entry's local data; on failure it reports the entry's name and returns what was
// decoded.
ByteSet contentOf(const test_zip::Archive& a, std::size_t i) {
  ByteSet out;
  EXPECT_TRUE(test_zip::contentOf(a.local[i], out)) << a.central[i].name;
  return out;
}

TEST(ArchiveBuilder, FolderGivesFilesFirstThenEachSubfolderWithProgress) {
  TestFolder dir;
  std::string src = dir.file("课件");
  makeFolder(src + "\\img");
  ByteSet ppt = someBytes(70000, 1), png = someBytes(20000, 2), zip = someBytes(30000, 3);
  writeFile(src + "\\a.ppt", ppt);
  writeFile(src + "\\img\\x.png", png);
  writeFile(src + "\\img\\y.zip", zip);
  std::string target = dir.file("out.zip");

  BuildRun run = build(src, target);
  ASSERT_EQ(run.result, ArchiveBuilder::kWritten) << run.failure.what;
  // Four entries, the folder among them, give one report per quarter: 25, 50, 75 and 100.
  EXPECT_EQ(run.reports, (std::vector<int>{25, 50, 75, 100}));
  test_zip::Archive a = readArchive(target);
  ASSERT_EQ(a.problem, "");
  std::vector<std::string> names = namesOf(a);
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], "a.ppt");
  EXPECT_EQ(names[1], "img/");
  // Within a folder the order is the listing's, which Windows does not promise to sort.
  std::vector<std::string> inImg(names.begin() + 2, names.end());
  std::sort(inImg.begin(), inImg.end());
  EXPECT_EQ(inImg, (std::vector<std::string>{"img/x.png", "img/y.zip"}));
  for (std::size_t i = 0; i < 4; ++i) {
    const test_zip::CentralHeader& c = a.central[i];
    SCOPED_TRACE(c.name);
    // The folder and the .zip are stored with method 0 and flags 0; the other files are deflated
    // with method 8 and flags 2. The folder and the files carry different external attribute
    // values.
    bool folder = c.name == "img/", stored = folder || c.name == "img/y.zip";
    EXPECT_EQ(c.method, stored ? 0 : 8);
    EXPECT_EQ(c.flags, stored ? 0 : 2);
    EXPECT_EQ(c.externalAttributes, folder ? 0x41C00010u : 0x81800020u);
    // A folder entry is expected to hold no bytes.
    const ByteSet& expected = c.name == "a.ppt" ? ppt : c.name == "img/x.png" ? png : c.name == "img/y.zip" ? zip : ByteSet{};
    EXPECT_EQ(contentOf(a, i), expected);
    // The CRC is checked against a bitwise reference, independent of the builder's own CRC code.
    EXPECT_EQ(c.crc, test_zip::bitwiseCrc32(expected));
    EXPECT_EQ(c.size, expected.size());
  }
}

TEST(ArchiveBuilder, SingleFileIsOneDeflatedEntryUnderItsOwnName) {
  TestFolder dir;
  std::string source = dir.file("课件.ppt");
  ByteSet data = someBytes(100000, 4);
  writeFile(source, data);
  BuildRun run = build(source, dir.file("single.zip"));
  ASSERT_EQ(run.result, ArchiveBuilder::kWritten) << run.failure.what;
  // A single file makes no progress reports.
  EXPECT_TRUE(run.reports.empty());
  test_zip::Archive a = readArchive(dir.file("single.zip"));
  ASSERT_EQ(a.problem, "");
  ASSERT_EQ(a.central.size(), 1u);
  EXPECT_EQ(a.central[0].name, "\xBF\xCE\xBC\xFE.ppt");  // GBK bytes, no folder
  EXPECT_EQ(a.central[0].method, 8);
  EXPECT_EQ(contentOf(a, 0), data);
}

TEST(ArchiveBuilder, EmptyFolderAndEmptyFile) {
  TestFolder dir;
  makeFolder(dir.file("empty"));
  BuildRun folder = build(dir.file("empty"), dir.file("empty.zip"));
  EXPECT_EQ(folder.result, ArchiveBuilder::kWritten);
  EXPECT_TRUE(folder.reports.empty());
  Outcome<std::uint64_t> size = os::fileSize(dir.file("empty.zip"));
  ASSERT_TRUE(size);
  // An empty folder gives an archive of 22 bytes, which is just the end-of-central-directory
  // record.
  EXPECT_EQ(*size, 22u);
  EXPECT_EQ(readArchive(dir.file("empty.zip")).problem, "");

  writeFile(dir.file("empty.ppt"), {});
  ASSERT_EQ(build(dir.file("empty.ppt"), dir.file("file.zip")).result, ArchiveBuilder::kWritten);
  test_zip::Archive a = readArchive(dir.file("file.zip"));
  ASSERT_EQ(a.problem, "");
  ASSERT_EQ(a.central.size(), 1u);
  // An empty file is still deflated; its data is the two-byte deflate stream for empty input, and
  // its CRC and size are 0.
  EXPECT_EQ(a.central[0].method, 8);
  EXPECT_EQ(a.central[0].crc, 0u);
  EXPECT_EQ(a.central[0].size, 0u);
  EXPECT_EQ(a.local[0].data, (ByteSet{0x03, 0x00}));
}

TEST(ArchiveBuilder, ReadOnlyFileLosesTheOwnerWriteBit) {
  TestFolder dir;
  std::string src = dir.file("src");
  makeFolder(src);
  writeFile(src + "\\locked.ppt", {1, 2, 3});
  writeFile(src + "\\open.ppt", {4, 5, 6});
  std::filesystem::path locked = nativeOf(src + "\\locked.ppt");
  std::filesystem::permissions(locked, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  BuildRun run = build(src, dir.file("out.zip"));
  // Write permission is given back before any assertion, so the test folder can still be removed
  // when an assertion fails.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  ASSERT_EQ(run.result, ArchiveBuilder::kWritten) << run.failure.what;
  test_zip::Archive a = readArchive(dir.file("out.zip"));
  ASSERT_EQ(a.problem, "");
  ASSERT_EQ(a.central.size(), 2u);
  // Only the read-only file carries the changed attribute value; the file that can be written
  // keeps the plain file value.
  for (const auto& c : a.central) EXPECT_EQ(c.externalAttributes, c.name == "locked.ppt" ? 0x81000021u : 0x81800020u) << c.name;
}

TEST(ArchiveBuilder, ExistingTargetIsReplacedNotAppendedTo) {
  TestFolder dir;
  writeFile(dir.file("a.ppt"), someBytes(1000, 5));
  // The old target is far bigger than the new archive. A result under 2000 bytes, with its first
  // entry at offset 0, shows that the target was truncated and not appended to.
  writeFile(dir.file("out.zip"), ByteSet(500000, 0xAA));
  ASSERT_EQ(build(dir.file("a.ppt"), dir.file("out.zip")).result, ArchiveBuilder::kWritten);
  Outcome<ByteSet> read = os::readWholeFile(dir.file("out.zip"), kTestReadLimit);
  ASSERT_TRUE(read);
  const ByteSet& bytes = *read;
  EXPECT_LT(bytes.size(), 2000u);
  test_zip::Archive a = test_zip::decode(bytes);
  ASSERT_EQ(a.problem, "");
  EXPECT_EQ(a.central[0].localOffset, 0u);  // offsets count from the archive's own first byte
}

TEST(ArchiveBuilder, TrailBytesThatLookLikeBackslashesStayInNames) {
  TestFolder dir;
  std::string src = dir.file("src");
  // The second byte of each character here is 0x5C, the value of a backslash. The expected names
  // show that it is kept and not taken as a path separator.
  makeFolder(src + "\\乗");
  writeFile(src + "\\乗\\誠.ppt", {7, 7, 7});
  BuildRun run = build(src, dir.file("out.zip"));
  ASSERT_EQ(run.result, ArchiveBuilder::kWritten) << run.failure.what;
  EXPECT_EQ(namesOf(readArchive(dir.file("out.zip"))),
            (std::vector<std::string>{"\x81\x5C/", "\x81\x5C/\xD5\x5C.ppt"}));
}

TEST(ArchiveBuilder, FailureResults) {
  TestFolder dir;
  writeFile(dir.file("a.ppt"), {1});
  struct Case {
    const char* what;
    std::string source, target;
    int result;
    bool targetLeft;
  } cases[] = {
      {"empty source", "", dir.file("t1.zip"), ArchiveBuilder::kNothingToDo, false},
      {"empty target", dir.file("a.ppt"), "", ArchiveBuilder::kNothingToDo, false},
      {"missing source", dir.file("missing.ppt"), dir.file("t2.zip"), ArchiveBuilder::kNothingToDo, false},
      {"missing source folder", dir.file("none\\x"), dir.file("t3.zip"), ArchiveBuilder::kNothingToDo, false},
      {"target folder missing", dir.file("a.ppt"), dir.file("none\\t4.zip"), ArchiveBuilder::kFailed, false},
      {"target is a folder", dir.file("a.ppt"), dir.path(), ArchiveBuilder::kFailed, true},
  };
  for (const Case& c : cases) {
    BuildRun run = build(c.source, c.target);
    EXPECT_EQ(run.result, c.result) << c.what;
    EXPECT_FALSE(run.failure.what.empty()) << c.what;
    if (!c.target.empty()) {
      EXPECT_EQ(os::entryExists(c.target), c.targetLeft) << c.what;
    }
    EXPECT_TRUE(run.reports.empty()) << c.what;
  }
}

TEST(ArchiveBuilder, ArchiveInsideTheSourceFolderFailsButKeepsTheOtherEntries) {
  TestFolder dir;
  writeFile(dir.file("a.ppt"), someBytes(3000, 6));
  writeFile(dir.file("b.ppt"), someBytes(3000, 7));
  // The target lies inside the source folder, so the walk reaches the archive being written. The
  // build fails on that path, yet the archive is still closed.
  BuildRun run = build(dir.path(), dir.file("c.zip"));
  EXPECT_EQ(run.result, ArchiveBuilder::kFailed);
  EXPECT_EQ(run.failure.path, dir.file("c.zip"));
  test_zip::Archive a = readArchive(dir.file("c.zip"));
  ASSERT_EQ(a.problem, "");  // closed, with whole entries only
  for (const std::string& name : namesOf(a)) EXPECT_NE(name, "c.zip");
  // One report is made for each entry written, so the counts match.
  EXPECT_EQ(a.central.size(), run.reports.size());
}

TEST(ArchiveBuilder, ArchiveNamedLikeItsSourceLeavesTheSourceAlone) {
  TestFolder dir;
  ByteSet data = someBytes(5000, 8);
  writeFile(dir.file("a.ppt"), data);
  // A target that is the source itself fails, and the source's bytes stay unchanged.
  EXPECT_EQ(build(dir.file("a.ppt"), dir.file("a.ppt")).result, ArchiveBuilder::kFailed);
  Outcome<ByteSet> after = os::readWholeFile(dir.file("a.ppt"), kTestReadLimit);
  ASSERT_TRUE(after);
  EXPECT_EQ(*after, data);
}

TEST(ArchiveBuilder, ControlPointIsPassedBetweenPiecesAndCanStopTheBuild) {
  TestFolder dir;
  writeFile(dir.file("big.ppt"), someBytes(1 << 20, 9));
  int calls = 0;
  // The control is called between pieces, and returning true lets the build go on. 1 MiB in 16 KiB
  // pieces gives at least 64 calls.
  ASSERT_EQ(build(dir.file("big.ppt"), dir.file("all.zip"), [&] { return ++calls > 0; }).result,
            ArchiveBuilder::kWritten);
  EXPECT_GE(calls, (1 << 20) / (16 * 1024));

  calls = 0;
  // The fifth call returns false. No further call follows, and the failed single-file target is
  // removed.
  BuildRun stopped = build(dir.file("big.ppt"), dir.file("stopped.zip"), [&] { return ++calls < 5; });
  EXPECT_EQ(stopped.result, ArchiveBuilder::kFailed);
  EXPECT_EQ(calls, 5);  // nothing more is asked once it said stop
  EXPECT_FALSE(os::entryExists(dir.file("stopped.zip")));

  std::string src = dir.file("src");
  makeFolder(src);
  for (const char* name : {"1.ppt", "2.ppt", "3.ppt"}) writeFile(src + "\\" + name, someBytes(40000, 10));
  bool reported = false;
  BuildRun partial;
  ArchiveSettings stopAfterReport;
  stopAfterReport.onProgress = [&](int) { reported = true; };
  // The control says stop once the first entry has been reported, so exactly that one entry is
  // kept and the archive still closes.
  stopAfterReport.control = [&] { return !reported; };
  partial.result = ArchiveBuilder::build(src, dir.file("partial.zip"), stopAfterReport);
  EXPECT_EQ(partial.result, ArchiveBuilder::kFailed);
  test_zip::Archive a = readArchive(dir.file("partial.zip"));
  ASSERT_EQ(a.problem, "");
  EXPECT_EQ(a.central.size(), 1u);

  // Stopped once the second entry has written its header and some data: the entry is cut off
  // again and the central directory follows the first entry without a gap. On one thread and in
  // 16 KiB pieces the second entry's first piece is written right after the next read, and the
  // stop lands at the control call after that (the 4th after the first report).
  int afterReport = 0;
  reported = false;
  BuildRun cut;
  ArchiveSettings inSmallPieces;
  inSmallPieces.threads = 1;
  inSmallPieces.pieceSize = 16 * 1024;
  inSmallPieces.onProgress = [&](int) { reported = true; };
  // Before the first report the control always says go on; after it, the fourth call says stop.
  inSmallPieces.control = [&] { return !reported || ++afterReport < 4; };
  // The failure is captured through the pointer, because this build is called directly rather than
  // through the build helper.
  cut.result = ArchiveBuilder::build(src, dir.file("cut.zip"), inSmallPieces, &cut.failure);
  EXPECT_EQ(cut.result, ArchiveBuilder::kFailed);
  test_zip::Archive c = readArchive(dir.file("cut.zip"));
  ASSERT_EQ(c.problem, "");
  // Only the first entry survives; the cut-off second entry leaves no trace in the names.
  EXPECT_EQ(namesOf(c), (std::vector<std::string>{"1.ppt"}));
}

}  // namespace
