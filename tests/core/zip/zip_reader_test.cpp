// The ZIP reader over archives our writer made, behind prefixes, and spoiled as hostile or damaged ones are.
#include "core/zip/zip_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/random_bytes.h"
#include "core/zip/zip_format.h"
#include "core/zip/zip_writer.h"
#include "core/zip_decoder.h"

namespace {

// Where APPNOTE puts the fields a test spoils, from the start of each record.
constexpr std::size_t kLocalFlags = 6, kLocalMethod = 8, kLocalCrc = 14, kLocalCompressed = 18, kLocalSize = 22,
                      kLocalName = 30;
// Offsets within a central header; kCentralName is also its fixed length, where the name begins.
constexpr std::size_t kCentralFlags = 8, kCentralMethod = 10, kCentralCrc = 16, kCentralCompressed = 20,
                      kCentralSize = 24, kCentralDiskStart = 34, kCentralLocalOffset = 42, kCentralName = 46;
// Offsets within the end record; the count on this disk comes before the total count.
constexpr std::size_t kEndDisk = 4, kEndEntries = 10, kEndEntriesOnDisk = 8, kEndDirectorySize = 12,
                      kEndDirectoryOffset = 16, kEndCommentLength = 20;

struct Source {
  std::string name;
  ByteSet data;
};

ZipEntry entryNamed(const std::string& name) {
  ZipEntry e;
  e.name = name;
  e.folder = !name.empty() && name.back() == '/';
  // Folders and files get different attribute words, so the test can check that the reader passes
  // each through as the central header holds it.
  e.externalAttributes = e.folder ? 0x41C00010 : 0x81800020;
  // Fixed times keep every entry's date fields the same from run to run.
  e.modifiedLocal = {0x6A5B, 0x5B8C};
  e.modified = e.accessed = e.created = 1765545534;
  return e;
}

ByteSet writeArchive(const std::vector<Source>& sources) {
  MemorySink sink;
  ZipWriter w(sink);
  for (const Source& s : sources) {
    // Failures are recorded with EXPECT so the archive is still written; the spoil tables rely on
    // the writer accepting names such as "..\\evil.txt" that the reader must refuse.
    EXPECT_TRUE(w.beginEntry(entryNamed(s.name))) << s.name;
    // An empty source gets no addData call at all, only begin and finish.
    if (!s.data.empty()) {
      EXPECT_TRUE(w.addData(s.data.data(), s.data.size())) << s.name;
    }
    EXPECT_TRUE(w.finishEntry()) << s.name;
  }
  EXPECT_TRUE(w.close());
  return sink.bytes();
}


// An extraction's bytes, and the largest piece the sink was handed.
struct Extracted {
  Status status;
  ByteSet bytes;
  std::size_t largestPiece = 0;
};

Extracted extract(const ZipReader& reader, std::size_t index) {
  Extracted out;
  out.status = reader.extract(index, [&](const std::uint8_t* data, std::size_t size) {
    out.bytes.insert(out.bytes.end(), data, data + size);
    out.largestPiece = std::max(out.largestPiece, size);
    return Status();
  });
  return out;
}

void put16(ByteSet& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(ByteSet& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Holds only while nothing follows the end record; writeArchive adds no comment.
std::size_t endRecordAt(const ByteSet& b) { return b.size() - zip::kEndRecordLength; }

// Offsets of an entry's local and central headers in an archive without a comment.
struct HeaderPlaces {
  std::size_t local = 0;
  std::size_t central = 0;
};

// Starts at the directory offset from the end record and adds the full length of each earlier
// central header; for index 1 after "a.txt" with no extra field or comment, that is
// kCentralHeaderLength + 5.
HeaderPlaces placesOf(const ByteSet& b, std::size_t index) {
  test_zip::Archive a = test_zip::decode(b);
  EXPECT_EQ(a.problem, "");
  HeaderPlaces p;
  p.central = a.end.centralOffset;
  for (std::size_t i = 0; i < index; ++i) {
    const test_zip::CentralHeader& h = a.central[i];
    p.central += zip::kCentralHeaderLength + h.nameLength + h.extraLength + h.commentLength;
  }
  // The local header's place is read from the central header rather than computed, so it is right
  // even after a spoil moved data.
  p.local = a.central[index].localOffset;
  return p;
}

// Writes a value into both headers, so the reader's check that local and central headers agree
// does not refuse the archive before the case under test is reached.
void setBoth32(ByteSet& b, std::size_t index, std::size_t localField, std::size_t centralField, std::uint32_t v) {
  HeaderPlaces p = placesOf(b, index);
  put32(b, p.local + localField, v);
  put32(b, p.central + centralField, v);
}

void setBoth16(ByteSet& b, std::size_t index, std::size_t localField, std::size_t centralField, std::uint16_t v) {
  HeaderPlaces p = placesOf(b, index);
  put16(b, p.local + localField, v);
  put16(b, p.central + centralField, v);
}

std::uint32_t le32At(const ByteSet& b, std::size_t at) { return readLe32(&b[at]); }

TEST(ZipReader, ReadsEveryEntryOurWriterWrote) {
  const std::vector<Source> sources = {
      {"讲稿.ppt", textBytes(300000, 1)},           // deflated over many pieces
      {"empty.ppt", {}},                        // a 2-byte deflate stream
      {"img/", {}},                             // a folder entry, stored
      {"img/y.zip", randomBytes(70000, 1)},     // stored, longer than one piece
      {"课件/乗/誠.pptx", randomBytes(5000, 2)},  // 乗 ends in the byte 0x5C
  };
  ByteSet archive = writeArchive(sources);
  // An independent decoder supplies the header fields the reader's entries are compared with.
  test_zip::Archive decoded = test_zip::decode(archive);
  ASSERT_EQ(decoded.problem, "");

  MemoryByteSource source(archive);
  Outcome<ZipReader> reader = ZipReader::open(source);
  ASSERT_TRUE(reader) << reader.failure().what;
  EXPECT_EQ(reader->archiveOffset(), 0u);
  EXPECT_EQ(reader->archiveSize(), archive.size());
  ASSERT_EQ(reader->entries().size(), sources.size());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const ArchiveEntry& e = reader->entries()[i];
    const test_zip::CentralHeader& c = decoded.central[i];
    const test_zip::LocalHeader& l = decoded.local[i];
    SCOPED_TRACE(sources[i].name);
    EXPECT_EQ(e.name, sources[i].name);
    EXPECT_EQ(e.method, c.method);
    EXPECT_EQ(e.flags, c.flags);
    EXPECT_EQ(e.dosTime, c.dosTime);
    EXPECT_EQ(e.dosDate, c.dosDate);
    EXPECT_EQ(e.crc, test_zip::bitwiseCrc32(sources[i].data));
    EXPECT_EQ(e.compressedSize, c.compressedSize);
    EXPECT_EQ(e.size, sources[i].data.size());
    EXPECT_EQ(e.externalAttributes, c.externalAttributes);
    EXPECT_EQ(e.localHeaderOffset, l.offset);
    // Data begins after the fixed local header, the name and the local extra field, whose length
    // may differ from the central one.
    EXPECT_EQ(e.dataOffset, l.offset + zip::kLocalHeaderLength + l.nameLength + l.extraLength);
    Extracted x = extract(*reader, i);
    ASSERT_TRUE(x.status) << x.status.failure().what;
    EXPECT_EQ(x.bytes, sources[i].data);
    // The sink is handed pieces of at most 64 KiB, even for entries of 300000 bytes.
    EXPECT_LE(x.largestPiece, 64u * 1024);
  }
  // An index one past the last entry is refused.
  EXPECT_FALSE(reader->extract(sources.size(), [](const std::uint8_t*, std::size_t) { return Status(); }));
}

TEST(ZipReader, FindsTheArchiveBehindAPrefixAndBeforeAComment) {
  const std::vector<Source> sources = {{"a.txt", textBytes(20000, 1)}, {"b.bin", randomBytes(3000, 3)}};
  const ByteSet archive = writeArchive(sources);
  // A prefix holding the signatures themselves, as a program in front of the archive may.
  ByteSet prefix = randomBytes(12345, 4);
  for (std::uint32_t signature : {zip::kEndRecordSignature, zip::kLocalHeaderSignature, zip::kCentralHeaderSignature}) {
    ByteSet bytes;
    appendLe32(bytes, signature);
    // Positions are 100 times (size mod 7 plus 1): 12345 gives 500, 12349 gives 200 and 12353
    // gives 600, so the end signature inserted first ends at 504 once the local one goes in before
    // it.
    prefix.insert(prefix.begin() + 100 * (prefix.size() % 7 + 1), bytes.begin(), bytes.end());
  }
  // A comment that itself holds an end-record signature, whose comment length does not reach the end.
  const std::string comment = "made by hand PK\x05\x06 not the record";

  struct Case {
    const char* what;
    ByteSet front;
    std::string comment;
  };
  const Case cases[] = {
      {"prefix", prefix, ""},
      {"comment", {}, comment},
      {"prefix and comment", prefix, comment},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ByteSet file = c.front;
    appendBytes(file, archive);
    // The comment length is set while the end record is still the file's last 22 bytes, then the
    // comment is appended.
    put16(file, endRecordAt(file) + kEndCommentLength, static_cast<std::uint16_t>(c.comment.size()));
    appendBytes(file, c.comment);
    MemoryByteSource source(file);
    Outcome<ZipReader> reader = ZipReader::open(source);
    ASSERT_TRUE(reader) << reader.failure().what;
    // The prefix length is where the archive starts, and the archive's size includes its comment.
    EXPECT_EQ(reader->archiveOffset(), c.front.size());
    EXPECT_EQ(reader->archiveSize(), archive.size() + c.comment.size());
    ASSERT_EQ(reader->entries().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(reader->entries()[i].name, sources[i].name);
      Extracted x = extract(*reader, i);
      ASSERT_TRUE(x.status) << x.status.failure().what;
      EXPECT_EQ(x.bytes, sources[i].data);
    }
  }

  // The empty archive is its end record alone, found behind a prefix too.
  ByteSet empty = prefix;
  appendBytes(empty, writeArchive({}));
  MemoryByteSource source(empty);
  Outcome<ZipReader> reader = ZipReader::open(source);
  ASSERT_TRUE(reader) << reader.failure().what;
  EXPECT_EQ(reader->archiveOffset(), prefix.size());
  EXPECT_TRUE(reader->entries().empty());
}

TEST(ZipReader, NameStoredAsUtf8BecomesGbk) {
  // 课件.ppt in UTF-8, marked by flag bit 11 in both headers.
  ByteSet archive = writeArchive({{"\xE8\xAF\xBE\xE4\xBB\xB6.ppt", textBytes(100, 1)}});
  // The flags word is replaced whole in both headers, so it carries the compression bit along with
  // the UTF-8 name bit.
  const std::uint16_t flags = zip::kFlagMaximumCompression | zip::kFlagUtf8Name;
  setBoth16(archive, 0, kLocalFlags, kCentralFlags, flags);
  MemoryByteSource source(archive);
  Outcome<ZipReader> reader = ZipReader::open(source);
  ASSERT_TRUE(reader) << reader.failure().what;
  EXPECT_EQ(reader->entries()[0].name, "课件.ppt");
  EXPECT_TRUE(extract(*reader, 0).status);
}

TEST(ZipReader, SinkFailureStopsTheExtraction) {
  ByteSet archive = writeArchive({{"a.txt", textBytes(500000, 1)}});
  MemoryByteSource source(archive);
  Outcome<ZipReader> reader = ZipReader::open(source);
  ASSERT_TRUE(reader);
  int calls = 0;
  // The sink fails on its first call with system error 28.
  Status s = reader->extract(0, [&](const std::uint8_t*, std::size_t) {
    ++calls;
    return Status(Failure{"disk full", "out.txt", 28});
  });
  ASSERT_FALSE(s);
  EXPECT_EQ(s.failure().what, "disk full");
  EXPECT_EQ(s.failure().systemError, 28);
  // One call shows that extraction stops at the first failure instead of handing on further
  // pieces.
  EXPECT_EQ(calls, 1);
}

// A spoiled archive: what is done to it, and the words the refusal must hold.
struct Spoil {
  const char* what;
  std::vector<Source> sources;
  std::function<void(ByteSet&)> spoil;
  // A piece of text that the failure's message must contain, not the whole message.
  std::string reason;
};

// 40000 bytes of text, shared by every spoiled case.
const ByteSet kText = textBytes(40000, 1);

std::vector<Spoil> refusedAtOpening() {
  // Names refused as written need no spoiling; the writer stores them as given.
  auto none = [](ByteSet&) {};
  return {
      {"a ..\\ name", {{"..\\evil.txt", kText}}, none,
       "entry \"..\\evil.txt\" has a name that is no plain relative path: a \"..\" part"},
      {"a drive-letter name", {{"C:\\evil.txt", kText}}, none,
       "entry \"C:\\evil.txt\" has a name that is no plain relative path: a drive letter"},
      {"a name whose trail byte 0x5C hides nothing", {{"乗\\..\\evil.txt", kText}}, none,
       "entry \"乗\\..\\evil.txt\" has a name that is no plain relative path: a \"..\" part"},
      {"a lead byte before a slash", {{"\x81/../evil.txt", kText}}, none,
       "entry \"\\x81/../evil.txt\" has a name that is no plain relative path: not GBK text"},
      {"an absolute name", {{"/etc/cron.d/x", kText}}, none, "no plain relative path: starts with a separator"},
      {"a UTF-8 name outside GBK", {{"\xF0\x9F\x98\x80.txt", kText}},
       [](ByteSet& b) { setBoth16(b, 0, kLocalFlags, kCentralFlags, zip::kFlagMaximumCompression | zip::kFlagUtf8Name); },
       "cannot be written in the GBK character set"},
      {"an encrypted entry", {{"a.txt", kText}},
       [](ByteSet& b) { setBoth16(b, 0, kLocalFlags, kCentralFlags, zip::kFlagEncrypted); },
       "entry \"a.txt\" is encrypted"},
      {"an unknown method", {{"a.txt", kText}},
       [](ByteSet& b) { setBoth16(b, 0, kLocalMethod, kCentralMethod, 12); },
       "entry \"a.txt\" uses compression method 12"},
      {"a stored entry whose sizes differ", {{"a.zip", kText}},
       [](ByteSet& b) { setBoth32(b, 0, kLocalSize, kCentralSize, 1u << 30); },
       "entry \"a.zip\" is stored, but its compressed size 40000 is not its size 1073741824"},
      {"a compressed size past the directory", {{"a.txt", kText}},
       [](ByteSet& b) { setBoth32(b, 0, kLocalCompressed, kCentralCompressed, 0x7FFFFFFF); },
       "entry \"a.txt\" has data that runs past the archive's entries"},
      {"a compressed size into the next entry", {{"a.txt", kText}, {"b.txt", kText}},
       [](ByteSet& b) {
         // Stretching the first entry's data by 40 bytes reaches into the second entry's local
         // header.
         std::uint32_t size = le32At(b, placesOf(b, 0).central + kCentralCompressed);
         setBoth32(b, 0, kLocalCompressed, kCentralCompressed, size + 40);
       },
       "entry \"b.txt\" overlaps the entry before it"},
      {"two entries on one local header", {{"a.txt", kText}, {"a.txt", kText}},
       [](ByteSet& b) { put32(b, placesOf(b, 1).central + kCentralLocalOffset, 0); },
       "overlaps the entry before it"},
      {"a local header unlike the directory", {{"a.txt", kText}},
       [](ByteSet& b) { b[placesOf(b, 0).local + kLocalName] = 'b'; },
       "entry \"a.txt\" has a local header that does not match the central directory"},
      {"a local crc-32 unlike the directory's", {{"a.txt", kText}},
       [](ByteSet& b) { put32(b, placesOf(b, 0).local + kLocalCrc, 1); },
       "has a local header that does not match the central directory"},
      {"a local header offset that points at data", {{"a.txt", kText}},
       [](ByteSet& b) { put32(b, placesOf(b, 0).central + kCentralLocalOffset, 100); },
       "entry \"a.txt\" has no local header where the directory says"},
      {"a local header offset past the entries", {{"a.txt", kText}},
       [](ByteSet& b) { put32(b, placesOf(b, 0).central + kCentralLocalOffset, 0xFFFFFFF0); },
       "entry \"a.txt\" has its local header outside the archive"},
      {"an entry on another disk", {{"a.txt", kText}},
       [](ByteSet& b) { put16(b, placesOf(b, 0).central + kCentralDiskStart, 1); }, "lies on another disk"},
      {"a ZIP64 block", {{"a.txt", kText}},
       [](ByteSet& b) { put16(b, placesOf(b, 0).central + kCentralName + 5, zip::kZip64ExtraId); },
       "entry \"a.txt\" has ZIP64 sizes"},
      {"a ZIP64 end locator", {{"a.txt", kText}},
       [](ByteSet& b) {
         ByteSet locator(zip::kZip64LocatorLength, 0);
         put32(locator, 0, zip::kZip64LocatorSignature);
         // Placed just before the end record, so the directory offset and size stay valid and only
         // the locator itself can cause the refusal.
         b.insert(b.begin() + static_cast<std::ptrdiff_t>(endRecordAt(b)), locator.begin(), locator.end());
       },
       "not a readable ZIP archive: ZIP64"},
      {"several disks", {{"a.txt", kText}}, [](ByteSet& b) { put16(b, endRecordAt(b) + kEndDisk, 1); },
       "it spans several disks"},
      {"entry counts that differ", {{"a.txt", kText}},
       [](ByteSet& b) { put16(b, endRecordAt(b) + kEndEntriesOnDisk, 2); }, "it spans several disks"},
      {"a truncated directory", {{"a.txt", kText}, {"b.txt", kText}},
       [](ByteSet& b) {
         // The directory loses its last ten bytes; the end record moves up and says so.
         std::size_t end = endRecordAt(b);
         // Removes the directory's last ten bytes; the size is lowered by ten so the end record
         // still agrees with where it now sits, and the second header is cut short.
         b.erase(b.begin() + static_cast<std::ptrdiff_t>(end - 10), b.begin() + static_cast<std::ptrdiff_t>(end));
         put32(b, endRecordAt(b) + kEndDirectorySize, le32At(b, endRecordAt(b) + kEndDirectorySize) - 10);
       },
       "its central directory is cut short"},
      {"a count above the directory's entries", {{"a.txt", kText}},
       [](ByteSet& b) {
         // Both counts change together, so the check that they differ, which reports several
         // disks, does not fire first.
         put16(b, endRecordAt(b) + kEndEntries, 2);
         put16(b, endRecordAt(b) + kEndEntriesOnDisk, 2);
       },
       "its central directory is cut short"},
      {"a count below the directory's entries", {{"a.txt", kText}, {"b.txt", kText}},
       [](ByteSet& b) {
         // Both counts drop to 1 together, leaving one more header in the directory than the
         // record claims.
         put16(b, endRecordAt(b) + kEndEntries, 1);
         put16(b, endRecordAt(b) + kEndEntriesOnDisk, 1);
       },
       "its central directory holds more than its 1 entries"},
      {"a directory larger than the file", {{"a.txt", kText}},
       [](ByteSet& b) { put32(b, endRecordAt(b) + kEndDirectoryOffset, 0x10000000); },
       "places the central directory before the file's start"},
      {"a damaged central header", {{"a.txt", kText}}, [](ByteSet& b) { b[placesOf(b, 0).central] = 'X'; },
       "a header without its signature"},
      {"no end record", {{"a.txt", kText}}, [](ByteSet& b) { b.pop_back(); }, "no end record at its end"},
      {"fewer bytes than an end record", {}, [](ByteSet& b) { b.resize(21); }, "shorter than an end record"},
  };
}

TEST(ZipReader, RefusesHostileAndDamagedArchivesWhenOpened) {
  for (const Spoil& c : refusedAtOpening()) {
    SCOPED_TRACE(c.what);
    ByteSet archive = writeArchive(c.sources);
    c.spoil(archive);
    MemoryByteSource source(archive);
    Outcome<ZipReader> reader = ZipReader::open(source);
    if (reader) {
      ADD_FAILURE() << "opened";
      continue;
    }
    // Matches the reason anywhere in the message, so the entry name and prefix around it are not
    // fixed.
    EXPECT_NE(reader.failure().what.find(c.reason), std::string::npos) << reader.failure().what;
  }
}

// A stray byte behind the end record: refused where the archive must end the file (a packed
// file), read when the caller allows trailing bytes (a presentation from another writer).
TEST(ZipReader, TrailingBytesAreReadOnlyWhenAllowed) {
  ByteSet archive = writeArchive({{"a.txt", kText}});
  // One zero byte after the end record.
  archive.push_back(0);
  MemoryByteSource source(archive);
  Outcome<ZipReader> strict = ZipReader::open(source);
  ASSERT_FALSE(strict);
  EXPECT_NE(strict.failure().what.find("no end record at its end"), std::string::npos);
  // The same source opened with trailing bytes allowed finds the end record before the stray byte.
  Outcome<ZipReader> loose = ZipReader::open(source, TrailingBytes::kAllowed);
  ASSERT_TRUE(loose) << loose.failure().what;
  ASSERT_EQ(loose->entries().size(), 1u);
  ByteSet content;
  ASSERT_TRUE(loose->extract(0, [&](const std::uint8_t* d, std::size_t n) {
    content.insert(content.end(), d, d + n);
    return Status();
  }));
  EXPECT_EQ(content, kText);
}

std::vector<Spoil> refusedWhenExtracted() {
  return {
      {"a crc-32 mismatch", {{"a.txt", kText}},
       [](ByteSet& b) { setBoth32(b, 0, kLocalCrc, kCentralCrc, test_zip::bitwiseCrc32(kText) ^ 1); },
       "entry \"a.txt\" does not match its crc-32"},
      {"a stored crc-32 mismatch", {{"a.zip", kText}},
       [](ByteSet& b) { setBoth32(b, 0, kLocalCrc, kCentralCrc, 0); }, "entry \"a.zip\" does not match its crc-32"},
      {"a size below what inflates", {{"a.txt", kText}},
       [](ByteSet& b) { setBoth32(b, 0, kLocalSize, kCentralSize, 1000); },
       "entry \"a.txt\" inflates past its size of 1000 bytes"},
      {"a size above what inflates", {{"a.txt", kText}},
       [](ByteSet& b) { setBoth32(b, 0, kLocalSize, kCentralSize, 50000); },
       "entry \"a.txt\" inflates to 40000 bytes, not the 50000 its header gives"},
      {"a compressed size short of the stream", {{"a.txt", kText}},
       [](ByteSet& b) {
         std::uint32_t size = le32At(b, placesOf(b, 0).central + kCentralCompressed);
         // Halving the compressed size makes the deflate stream end past the data the header
         // allows.
         setBoth32(b, 0, kLocalCompressed, kCentralCompressed, size / 2);
       },
       "entry \"a.txt\" has a deflate stream that is cut short"},
      {"a compressed size beyond the stream", {{"a.txt", kText}, {"b.txt", kText}},
       [](ByteSet& b) {
         // The gap before the next entry is taken into the first entry's data.
         test_zip::Archive a = test_zip::decode(b);
         std::uint32_t size = le32At(b, placesOf(b, 0).central + kCentralCompressed);
         ByteSet gap(16, 0);
         std::size_t next = a.central[1].localOffset;
         // Sixteen zero bytes go in before the second local header, moving that header and the
         // whole directory by 16.
         b.insert(b.begin() + static_cast<std::ptrdiff_t>(next), gap.begin(), gap.end());
         put32(b, endRecordAt(b) + kEndDirectoryOffset, le32At(b, endRecordAt(b) + kEndDirectoryOffset) + 16);
         // The second central header follows the first one, whose length is the fixed part plus
         // its name and extra field.
         std::size_t second = le32At(b, endRecordAt(b) + kEndDirectoryOffset) + zip::kCentralHeaderLength +
                              a.central[0].nameLength + a.central[0].extraLength;
         // The second entry now starts after the gap, so the first entry's enlarged data does not
         // overlap it.
         put32(b, second + kCentralLocalOffset, static_cast<std::uint32_t>(next + 16));
         // The first local header lies before the insertion point and has not moved; the first
         // central header is at the new directory offset.
         put32(b, a.central[0].localOffset + kLocalCompressed, size + 16);
         put32(b, le32At(b, endRecordAt(b) + kEndDirectoryOffset) + kCentralCompressed, size + 16);
       },
       "entry \"a.txt\" has bytes after the end of its deflate stream"},
      {"damaged deflate data", {{"a.txt", kText}},
       [](ByteSet& b) {
         // 0xFF starts a final block of the reserved type 3.
         HeaderPlaces p = placesOf(b, 0);
         // Skips the local header, the five bytes of "a.txt" and zip::kLocalExtraLength to reach
         // the first byte of the deflate data.
         b[p.local + zip::kLocalHeaderLength + 5 + zip::kLocalExtraLength] = 0xFF;
       },
       "entry \"a.txt\" holds damaged deflate data"},
  };
}

TEST(ZipReader, RefusesDataThatBreaksItsHeaderWhenExtracted) {
  for (const Spoil& c : refusedWhenExtracted()) {
    SCOPED_TRACE(c.what);
    ByteSet archive = writeArchive(c.sources);
    c.spoil(archive);
    MemoryByteSource source(archive);
    Outcome<ZipReader> reader = ZipReader::open(source);
    // Every case here must open, so the failure comes from extraction itself.
    if (!reader) {
      ADD_FAILURE() << reader.failure().what;
      continue;
    }
    Extracted x = extract(*reader, 0);
    if (x.status) {
      ADD_FAILURE() << "extracted";
      continue;
    }
    EXPECT_NE(x.status.failure().what.find(c.reason), std::string::npos) << x.status.failure().what;
    // The header's size caps what reaches the sink, whatever the data inflates to.
    EXPECT_LE(x.bytes.size(), reader->entries()[0].size);
  }
}

}  // namespace
