// The ZIP writer into a memory sink: every header field decoded by name, methods, limits, failures.
#include "core/zip/zip_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "core/random_bytes.h"
#include "core/zip_decoder.h"

namespace {

// A regular file entry whose three Unix times differ, so the local timestamp block shows each time
// in its own place; modifiedLocal is what the DOS time and date fields must carry.
ZipEntry fileEntry(const std::string& name) {
  ZipEntry e;
  e.name = name;
  e.externalAttributes = 0x81800020;
  e.modifiedLocal = {0x6A5B, 0x5B8C};  // 2025-12-12 13:18:54
  e.modified = 1765545534;
  e.accessed = 1765545600;
  e.created = 1700000000;
  return e;
}

// A folder entry differs from fileEntry only in its flag, its attributes and in giving all three
// times the modified value.
ZipEntry folderEntry(const std::string& name) {
  ZipEntry e = fileEntry(name);
  e.folder = true;
  e.externalAttributes = 0x41C00010;
  e.accessed = e.created = e.modified;
  return e;
}

// Feeds data to the writer in pieces of at most piece bytes, so 5000 bytes in pieces of 16384 make
// one call and 300000 bytes in pieces of 1000 make 300. Empty data makes no addData call at all,
// and the first false step returns false.
bool addEntry(ZipWriter& w, const ZipEntry& e, const ByteSet& data, std::size_t piece = 16384) {
  if (!w.beginEntry(e)) return false;
  for (std::size_t at = 0; at < data.size(); at += piece) {
    if (!w.addData(data.data() + at, std::min(piece, data.size() - at))) return false;
  }
  return static_cast<bool>(w.finishEntry());
}


TEST(ZipWriter, EveryHeaderFieldOfFileFolderAndStoredEntries) {
  MemorySink sink;
  ZipWriter w(sink);
  ByteSet text = textBytes(100000, 1), zipped = randomBytes(5000, 1);
  ASSERT_TRUE(addEntry(w, fileEntry("a.ppt"), text));
  ASSERT_TRUE(addEntry(w, folderEntry("img/"), {}));
  ASSERT_TRUE(addEntry(w, fileEntry("img/y.zip"), zipped));
  ASSERT_TRUE(w.close());

  test_zip::Archive a = test_zip::decode(sink.bytes());
  // An empty problem means the archive decoded with no gaps between entries and with the central
  // directory ending right at the end record.
  ASSERT_EQ(a.problem, "");
  EXPECT_EQ(a.end.disk, 0);
  EXPECT_EQ(a.end.centralDisk, 0);
  EXPECT_EQ(a.end.entriesOnDisk, 3);
  EXPECT_EQ(a.end.entries, 3);
  EXPECT_EQ(a.end.commentLength, 0);
  ASSERT_EQ(a.central.size(), 3u);

  struct Expected {
    const char* name;
    std::uint16_t method, flags;
    ByteSet content;
    std::uint32_t attributes;
    ByteSet localExtra, centralExtra;
  };
  const Expected expected[] = {
      {"a.ppt", 8, 0x0002, text, 0x81800020, test_zip::timestampBlock({1765545534, 1765545600, 1700000000}),
       test_zip::timestampBlock({1765545534})},
      {"img/", 0, 0, {}, 0x41C00010, test_zip::timestampBlock({1765545534, 1765545534, 1765545534}),
       test_zip::timestampBlock({1765545534})},
      {"img/y.zip", 0, 0, zipped, 0x81800020, test_zip::timestampBlock({1765545534, 1765545600, 1700000000}),
       test_zip::timestampBlock({1765545534})},
  };
  // Local and central headers must agree field for field; the sizes are checked against the
  // expected content and against the bytes found after the local header.
  for (std::size_t i = 0; i < 3; ++i) {
    const Expected& x = expected[i];
    const test_zip::CentralHeader& c = a.central[i];
    const test_zip::LocalHeader& l = a.local[i];
    SCOPED_TRACE(x.name);
    EXPECT_EQ(c.name, x.name);
    EXPECT_EQ(l.name, x.name);
    EXPECT_EQ(c.versionMadeBy, 0x0B17);
    EXPECT_EQ(c.versionNeeded, 20);
    EXPECT_EQ(l.versionNeeded, 20);
    EXPECT_EQ(c.flags, x.flags);
    EXPECT_EQ(l.flags, x.flags);
    EXPECT_EQ(c.method, x.method);
    EXPECT_EQ(l.method, x.method);
    EXPECT_EQ(c.dosTime, 0x6A5B);
    EXPECT_EQ(l.dosTime, 0x6A5B);
    EXPECT_EQ(c.dosDate, 0x5B8C);
    EXPECT_EQ(l.dosDate, 0x5B8C);
    // The CRC is checked against the decoder's own bit-by-bit CRC-32, not against a value taken
    // from the writer.
    EXPECT_EQ(c.crc, test_zip::bitwiseCrc32(x.content));
    EXPECT_EQ(l.crc, c.crc);
    EXPECT_EQ(c.size, x.content.size());
    EXPECT_EQ(l.size, c.size);
    EXPECT_EQ(c.compressedSize, l.data.size());
    EXPECT_EQ(l.compressedSize, c.compressedSize);
    EXPECT_EQ(c.nameLength, std::string(x.name).size());
    EXPECT_EQ(l.nameLength, c.nameLength);
    // The local extra field is the 4-byte block header, the flag byte and three 4-byte times (4 +
    // 1 + 12 = 17); the central one keeps only the modified time (4 + 1 + 4 = 9).
    EXPECT_EQ(l.extraLength, 17);
    EXPECT_EQ(c.extraLength, 9);
    EXPECT_EQ(l.extra, x.localExtra);
    EXPECT_EQ(c.extra, x.centralExtra);
    EXPECT_EQ(c.commentLength, 0);
    EXPECT_EQ(c.diskStart, 0);
    EXPECT_EQ(c.internalAttributes, 0);
    EXPECT_EQ(c.externalAttributes, x.attributes);
    EXPECT_EQ(c.localOffset, l.offset);
    ByteSet content;
    ASSERT_TRUE(test_zip::contentOf(l, content));
    EXPECT_EQ(content, x.content);
  }
  EXPECT_LT(a.central[0].compressedSize, text.size() / 4);  // really compressed
  EXPECT_EQ(a.local[2].data, zipped);                       // stored as it is
}

TEST(ZipWriter, MethodFollowsTheExtensionOfTheWholeName) {
  struct Case {
    const char* name;
    std::uint16_t method;
  } cases[] = {
      {"a.ppt", 8},      {"a.pptx", 8},       {"a.ZIP", 0},     {"a.zip", 0},        {"b.Tgz", 0},
      {"b.tgz", 0},      {"c.Z", 0},          {"c.z", 0},       {"d.zoo", 0},        {"e.ARC", 0},
      {"f.lzh", 0},      {"g.arj", 0},        {"h.gz", 0},      {"noextension", 8},  {"old.zip/readme", 8},
      {"a.zip.ppt", 8},  {"a.ppt.zip", 0},    {"课件.gz", 0},   {"乗.zip", 0},       {"a.zipx", 8},
      {".zip", 0},       {"tar.gz.bak", 8},   {"a.", 8},        {"x.7z", 8},
  };
  // Names ending in .zip, .tgz, .z, .zoo, .arc, .lzh, .arj or .gz, in any letter case, are stored
  // with method 0 and flags 0. Any other name is deflated with flags 0x0002, including .zipx, .7z,
  // a bare trailing dot and an extension that appears only in a folder part.
  for (const Case& c : cases) {
    MemorySink sink;
    ZipWriter w(sink);
    ASSERT_TRUE(addEntry(w, fileEntry(c.name), textBytes(3000, 1)));
    ASSERT_TRUE(w.close());
    test_zip::Archive a = test_zip::decode(sink.bytes());
    ASSERT_EQ(a.problem, "") << c.name;
    EXPECT_EQ(a.central[0].method, c.method) << c.name;
    EXPECT_EQ(a.central[0].flags, c.method == 8 ? 0x0002 : 0) << c.name;
    ByteSet content;
    EXPECT_TRUE(test_zip::contentOf(a.local[0], content)) << c.name;
    EXPECT_EQ(content, textBytes(3000, 1)) << c.name;
  }
}

// Deflate is chosen by the name alone: an empty file still gets a deflate stream, and random bytes
// named .png are deflated even though the stream grows past the input.
TEST(ZipWriter, EmptyAndIncompressibleFilesAreDeflatedAnyway) {
  MemorySink sink;
  ZipWriter w(sink);
  ByteSet noise = randomBytes(300000, 7);
  ASSERT_TRUE(addEntry(w, fileEntry("empty.ppt"), {}));
  ASSERT_TRUE(addEntry(w, fileEntry("noise.png"), noise, 1000));  // pieces of odd sizes
  ASSERT_TRUE(w.close());
  test_zip::Archive a = test_zip::decode(sink.bytes());
  ASSERT_EQ(a.problem, "");
  EXPECT_EQ(a.local[0].data, (ByteSet{0x03, 0x00}));  // one empty final block
  // The CRC-32 of no bytes is 0.
  EXPECT_EQ(a.central[0].crc, 0u);
  EXPECT_EQ(a.central[0].method, 8);
  EXPECT_EQ(a.central[1].method, 8);
  EXPECT_GT(a.central[1].compressedSize, noise.size());  // stored blocks inside the deflate stream
  EXPECT_EQ(a.central[1].crc, test_zip::bitwiseCrc32(noise));
  ByteSet content;
  ASSERT_TRUE(test_zip::contentOf(a.local[1], content));
  EXPECT_EQ(content, noise);
}

TEST(ZipWriter, NamesAreStoredAsGivenBytes) {
  MemorySink sink;
  ZipWriter w(sink);
  const std::string name = "课件/乗誠.ppt";  // 乗 is 81 5C and 誠 D5 5C: trail bytes that look like backslashes
  ASSERT_TRUE(addEntry(w, fileEntry(name), textBytes(10, 1)));
  ASSERT_TRUE(w.close());
  test_zip::Archive a = test_zip::decode(sink.bytes());
  ASSERT_EQ(a.problem, "");
  // The stored name must equal the literal's bytes one for one; the trail bytes of 0x5C are not
  // rewritten as slashes.
  EXPECT_EQ(a.central[0].name, "\xBF\xCE\xBC\xFE/\x81\x5C\xD5\x5C.ppt");
  EXPECT_EQ(a.local[0].name, a.central[0].name);
  EXPECT_EQ(a.central[0].flags & 0x0800, 0);  // no UTF-8 flag
}

TEST(ZipWriter, AbandonedEntryLeavesNoTrace) {
  MemorySink sink;
  ZipWriter w(sink);
  ASSERT_TRUE(addEntry(w, fileEntry("kept.ppt"), textBytes(5000, 1)));
  ASSERT_TRUE(w.beginEntry(fileEntry("dropped.ppt")));
  ByteSet noise = randomBytes(200000, 3);
  ASSERT_TRUE(w.addData(noise.data(), noise.size()));
  // Abandoning cuts the sink back to where the dropped entry's local header began, so the next
  // entry follows kept.ppt directly; decode reports any gap left behind.
  ASSERT_TRUE(w.abandonEntry());
  ASSERT_TRUE(addEntry(w, fileEntry("after.ppt"), textBytes(70, 1)));
  ASSERT_TRUE(w.close());
  test_zip::Archive a = test_zip::decode(sink.bytes());  // no gaps allowed
  ASSERT_EQ(a.problem, "");
  ASSERT_EQ(a.central.size(), 2u);
  EXPECT_EQ(a.central[0].name, "kept.ppt");
  EXPECT_EQ(a.central[1].name, "after.ppt");
  ByteSet content;
  ASSERT_TRUE(test_zip::contentOf(a.local[1], content));
  EXPECT_EQ(content, textBytes(70, 1));
}

TEST(ZipWriter, EmptyArchiveIsTheEndRecordAlone) {
  MemorySink sink;
  ZipWriter w(sink);
  ASSERT_TRUE(w.close());
  // With no entries the archive is only the 22-byte end record: its signature followed by zero
  // counts, size, offset and comment length.
  EXPECT_EQ(sink.bytes(), (ByteSet{0x50, 0x4B, 0x05, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ZipWriter, NamesOfOneTo259Bytes) {
  struct Case {
    std::size_t length;
    bool ok;
  } cases[] = {{0, false}, {1, true}, {259, true}, {260, false}};
  for (const Case& c : cases) {
    MemorySink sink;
    ZipWriter w(sink);
    EXPECT_EQ(static_cast<bool>(w.beginEntry(fileEntry(std::string(c.length, 'n')))), c.ok) << c.length;
    // Lengths 1 and 259 pass. An empty name and one of 260 bytes fail beginEntry with kBadName,
    // and an accepted name leaves error() at kNone.
    EXPECT_EQ(w.error(), c.ok ? ZipError::kNone : ZipError::kBadName) << c.length;
  }
}

TEST(ZipWriter, AtMost65535Entries) {
  MemorySink sink;
  ZipWriter w(sink);
  // Folders keep each entry small; 65535 is the largest count that the 16-bit entry fields of the
  // end record can hold.
  for (int i = 0; i < 65535; ++i) ASSERT_TRUE(addEntry(w, folderEntry(std::to_string(i) + "/"), {})) << i;
  // The 65536th entry is refused, yet the archive still closes and decodes with the entries
  // already made.
  EXPECT_FALSE(w.beginEntry(folderEntry("one-too-many/")));
  EXPECT_EQ(w.error(), ZipError::kTooManyEntries);
  ASSERT_TRUE(w.close());
  test_zip::Archive a = test_zip::decode(sink.bytes());
  ASSERT_EQ(a.problem, "");
  EXPECT_EQ(a.end.entries, 65535);
  EXPECT_EQ(a.central.back().name, "65534/");
}

// Stands where a large archive has already been written, keeping only the bytes written from then on.
class FarSink : public ZipSink {
 public:
  // ZipSink(start) makes the sink's offsets begin at start. put and cut take offsets at or past
  // start_ and subtract it to index tail, so tail holds only what lies beyond start.
  explicit FarSink(std::uint64_t start) : ZipSink(start), start_(start) {}
  ByteSet tail;

 private:
  // A write may land inside tail, as when a header is rewritten in place, or past its end, which
  // grows tail to fit.
  Status put(std::uint64_t at, const std::uint8_t* data, std::size_t size) override {
    std::size_t from = static_cast<std::size_t>(at - start_);
    if (tail.size() < from + size) tail.resize(from + size);
    std::copy(data, data + size, tail.begin() + static_cast<long>(from));
    return {};
  }
  // Keeps only the bytes before at, as a truncate of a file would.
  Status cut(std::uint64_t at) override {
    tail.resize(static_cast<std::size_t>(at - start_));
    return {};
  }
  std::uint64_t start_;
};

TEST(ZipWriter, ArchiveNeverPasses4GiB) {
  // The archive must not pass offset 0xFFFFFFFF. 1000 bytes leave room for the 255-byte entry of
  // fits.zip but not for a 2000-byte one.
  const std::uint64_t start = 0xFFFFFFFFull - 1000;  // room for one small entry and a little more
  FarSink sink(start);
  ZipWriter w(sink);
  ASSERT_TRUE(addEntry(w, fileEntry("fits.zip"), randomBytes(200, 1)));
  EXPECT_FALSE(addEntry(w, fileEntry("too-big.zip"), randomBytes(2000, 2)));
  EXPECT_EQ(w.error(), ZipError::kTooLarge);
  ASSERT_TRUE(w.abandonEntry());
  // 30 fixed local header bytes, the 8-byte name, the 17-byte extra field and 200 stored bytes
  // make 255 bytes past start.
  EXPECT_EQ(sink.endOffset(), start + 30 + 8 + 17 + 200);  // the failed entry is gone again
  ASSERT_TRUE(w.close());
  EXPECT_LE(sink.endOffset(), 0xFFFFFFFFull);
  // The end record points at the central directory right after the first entry.
  const ByteSet& t = sink.tail;
  ASSERT_GE(t.size(), 22u);
  // The central directory offset sits 16 bytes into the 22-byte end record, which is 6 bytes
  // before the end of the sink.
  EXPECT_EQ(test_zip::le(t, t.size() - 6, 4), start + 30 + 8 + 17 + 200);

  FarSink full(0xFFFFFFFFull - 100);
  ZipWriter w2(full);
  ASSERT_TRUE(addEntry(w2, folderEntry("a/"), {}));
  ASSERT_TRUE(addEntry(w2, folderEntry("b/"), {}));  // two 49-byte entries leave 2 bytes for the central directory
  // Each central header needs 46 fixed bytes plus its name and its 9-byte extra field, so the
  // directory cannot fit and close fails with kTooLarge.
  EXPECT_FALSE(w2.close());
  EXPECT_EQ(w2.error(), ZipError::kTooLarge);
}

// Accepts a fixed number of bytes, as a disk that fills up, and then says why with this code.
constexpr int kDiskFullCode = 28;
class SmallDisk : public MemorySink {
 public:
  // room_ is an absolute end offset. Any put that would end past it fails as a whole, while the
  // bytes of earlier puts stay in the memory sink.
  explicit SmallDisk(std::size_t room) : room_(room) {}

 private:
  Status put(std::uint64_t at, const std::uint8_t* data, std::size_t size) override {
    if (at + size > room_) return Failure{"cannot write", "disk", kDiskFullCode};
    return MemorySink::put(at, data, size);
  }
  std::size_t room_;
};

TEST(ZipWriter, FullDiskFailsTheEntryOrTheClose) {
  ByteSet noise = randomBytes(50000, 5);
  {
    SmallDisk disk(20000);
    ZipWriter w(disk);
    // Random bytes named .png are deflated into a stream longer than the input, so the writes pass
    // 20000 bytes while the data is still being added.
    EXPECT_FALSE(addEntry(w, fileEntry("noise.png"), noise));
    EXPECT_EQ(w.error(), ZipError::kWriteFailed);
  }
  {
    SmallDisk disk(30 + 9 + 17 + 50000 + 30);  // the entry fits, its central header does not
    ZipWriter w(disk);
    ASSERT_TRUE(addEntry(w, fileEntry("noise.zip"), noise));
    // The 56 local header bytes and 50000 stored bytes leave 30 bytes, fewer than the 46 fixed
    // bytes of a central header, so only close fails.
    Status closed = w.close();
    ASSERT_FALSE(closed);
    EXPECT_EQ(w.error(), ZipError::kWriteFailed);
    // The writer passes on the sink's own failure: where, and the system's reason.
    EXPECT_EQ(closed.failure().path, "disk");
    EXPECT_EQ(closed.failure().systemError, kDiskFullCode);
  }
}

}  // namespace
