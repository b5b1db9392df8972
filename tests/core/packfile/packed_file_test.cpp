// The packed-file reader, judge of every pack-run test, over packed files joined here by hand from known parts.
#include "core/packfile/packed_file.h"

#include <gtest/gtest.h>

#include <map>

#include "core/cipher/data_cipher.h"
#include "core/os/os.h"
#include "core/packed_fixtures.h"
#include "core/packfile/packed_parts.h"
#include "core/test_folder.h"
#include "core/zip/zip_writer.h"

namespace {

using namespace packed_parts;

// What the reader must find in a file joined from parts.
void expectParts(const PackedFileParts& p, const Parts& parts) {
  // The layout is stub, separator, module, separator, settings, separator, archive, and each
  // offset is the sum of what comes before it. For example, the 7000-byte plain stub puts the
  // module at 7000 plus the separator length. An empty module makes two separators touch.
  const std::uint64_t sep = kBlockSeparator.size();
  EXPECT_EQ(p.stubSize, parts.stub.size());
  EXPECT_EQ(p.moduleOffset, parts.stub.size() + sep);
  EXPECT_EQ(p.moduleSize, parts.module.size());
  EXPECT_EQ(p.settingsOffset, p.moduleOffset + parts.module.size() + sep);
  EXPECT_EQ(p.settingsSize, parts.settings.size());
  EXPECT_EQ(p.archiveOffset, p.settingsOffset + parts.settings.size() + sep);
  EXPECT_EQ(p.archiveSize, parts.archive().size());
  // The parsed settings must encode back to the very bytes that were joined.
  EXPECT_EQ(encodeSettingsBlock(p.settings), parts.settings);
  // Entries are compared in order, by name and by size.
  ASSERT_EQ(p.entries.size(), parts.entries.size());
  for (std::size_t i = 0; i < parts.entries.size(); ++i) {
    EXPECT_EQ(p.entries[i].name, parts.entries[i].name);
    EXPECT_EQ(p.entries[i].size, parts.entries[i].data.size());
  }
}

TEST(PackedFile, PartsWithAndWithoutModule) {
  Parts withModule;
  Parts withoutModule;
  withoutModule.module.clear();
  Parts plainStub;  // a stub that is no Windows program ends at the first separator
  plainStub.stub = ByteSet(7000, 'S');
  Parts plainModule;
  plainModule.module = ByteSet(3000, 'M');
  Parts noPicture;
  noPicture.settings = encodeSettingsBlock(settingsWithPicture({}));
  Parts emptyArchive;
  emptyArchive.entries.clear();
  // Each case changes one part of the default Parts.
  const std::pair<const char*, const Parts*> cases[] = {
      {"with module", &withModule},     {"without module", &withoutModule}, {"plain stub", &plainStub},
      {"plain module", &plainModule},   {"no picture", &noPicture},         {"empty archive", &emptyArchive},
  };
  for (const auto& [what, parts] : cases) {
    // Labels any failure inside the loop with the case's name.
    SCOPED_TRACE(what);
    std::string reason;
    std::optional<PackedFileParts> p = parsePackedFile(parts->joined(), reason);
    ASSERT_TRUE(p) << reason;
    expectParts(*p, *parts);
  }
}

TEST(PackedFile, EntriesAreExtractedFromTheFileItself) {
  Parts parts;
  TestFolder folder;
  const std::string path = folder.file("演示.exe");
  // Written to disk under a double-byte name and read back through FileByteSource rather than from
  // memory.
  ASSERT_TRUE(os::writeWholeFile(path, parts.joined(), os::CreateMode::kReplace));
  FileByteSource source;
  ASSERT_TRUE(source.open(path));
  Outcome<PackedFileParts> p = readPackedFile(source);
  ASSERT_TRUE(p) << p.failure().what;
  expectParts(*p, parts);
  // The entries' data offsets count from the file's start, behind stub, module and settings.
  Outcome<ZipReader> reader = ZipReader::open(source);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->archiveOffset(), p->archiveOffset);
  for (std::size_t i = 0; i < parts.entries.size(); ++i) {
    // Each entry's data lies past the archive's start, counted from the file's first byte.
    EXPECT_GT(p->entries[i].dataOffset, p->archiveOffset);
    ByteSet out;
    // The callback receives the data in pieces and appends each one; an empty Status lets the
    // extraction go on.
    Status s = reader->extract(i, [&](const std::uint8_t* d, std::size_t n) {
      out.insert(out.end(), d, d + n);
      return Status();
    });
    ASSERT_TRUE(s) << s.failure().what;
    EXPECT_EQ(out, parts.entries[i].data) << parts.entries[i].name;
  }
}

// Zeros everywhere but where bytes were put: a file of any size without holding it.
class SparseSource : public ByteSource {
 public:
  // Only the size is stored; fetch makes up the bytes on request.
  explicit SparseSource(std::uint64_t size) { size_ = size; }
  // A second piece put at the same offset replaces the first.
  void put(std::uint64_t at, const ByteSet& bytes) { pieces_[at] = bytes; }

 private:
  // Zeroes the request, then copies in the overlap with each piece. For example, a 10-byte piece
  // at 100 and a 20-byte fetch at 105 copy piece bytes 5 to 9 into buffer 0 to 4. A piece outside
  // the request gives from >= to and copies nothing.
  Status fetch(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const override {
    std::fill(buffer, buffer + count, 0);
    for (const auto& [at, bytes] : pieces_) {
      const std::uint64_t from = std::max(at, offset), to = std::min(at + bytes.size(), offset + count);
      for (std::uint64_t i = from; i < to; ++i) buffer[i - offset] = bytes[i - at];
    }
    return Status();
  }
  std::map<std::uint64_t, ByteSet> pieces_;
};

TEST(PackedFile, SettingsBlockIsReadOnlyUpToItsLimit) {
  // A stub, its separator, no module, and then nothing but zeros up to the archive: the "settings
  // block" would be gigabytes.
  Parts parts;
  // The archive with the separator that must come before it.
  ByteSet archive = ByteSet(kSeparator);
  appendBytes(archive, parts.archive());
  ByteSet front = parts.stub;
  appendBytes(front, kSeparator);
  // Stub, its separator, then the empty module's separator: the settings start right after, and
  // everything up to the archive is zeros.
  appendBytes(front, kSeparator);
  struct Case {
    std::uint64_t size;
    std::string reason;
  };
  // One byte over the limit, or 5 GiB, is refused by size alone; 1 MiB is within the limit, so it
  // is read and refused for its content.
  const Case cases[] = {
      {kMaxSettingsBlockSize + 1, "not a packed file: the settings block is larger than 64 MiB"},
      {std::uint64_t(5) << 30, "not a packed file: the settings block is larger than 64 MiB"},
      // Within the limit it is read, and zeros are no settings block.
      {1u << 20, "not a packed file: the settings block does not hold its 20 fields"},
  };
  for (const Case& c : cases) {
    // Front, then c.size zero bytes, then the archive. The source holds only front and archive, so
    // even 5 GiB needs no memory.
    SparseSource source(front.size() + c.size + archive.size());
    source.put(0, front);
    source.put(front.size() + c.size, archive);
    Outcome<PackedFileParts> p = readPackedFile(source);
    ASSERT_FALSE(p) << c.size;
    EXPECT_EQ(p.failure().what, c.reason) << c.size;
  }
}

TEST(PackedFile, WhatIsNoPackedFileIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    ByteSet file;
    std::string reason;
  };
  Parts parts;
  ByteSet joined = parts.joined();
  ByteSet noSeparatorBeforeArchive = parts.stub;
  appendBytes(noSeparatorBeforeArchive, parts.archive());
  ByteSet startsWithSeparator = kSeparator;
  appendBytes(startsWithSeparator, parts.settings);
  appendBytes(startsWithSeparator, kSeparator);
  appendBytes(startsWithSeparator, parts.archive());
  // With only one separator, the reader takes it as the archive's own and finds none after a
  // module.
  ByteSet onlyOneSeparator = ByteSet(500, 'S');
  appendBytes(onlyOneSeparator, kSeparator);
  appendBytes(onlyOneSeparator, parts.archive());
  ByteSet brokenSettings = parts.stub;
  // Stub, separator, empty module, separator, text that is no settings block, separator, then the
  // archive.
  for (const ByteSet& part : {kSeparator, kSeparator, bytesOf("no fields here"), kSeparator}) appendBytes(brokenSettings, part);
  appendBytes(brokenSettings, parts.archive());
  Parts hostile;
  // An entry name with ".." parts is refused even though the rest of the file is well formed.
  hostile.entries = {{"..\\..\\Windows\\evil.dll", ByteSet(100, 'x')}};
  ByteSet cut = joined;
  // One byte short, the ZIP end record no longer ends the file.
  cut.resize(cut.size() - 1);

  const Case cases[] = {
      {"no archive at the end", cut, "not a readable ZIP archive: no end record at its end"},
      {"an archive alone", parts.archive(), "not a packed file: no separator before the archive"},
      {"no separator before the archive", noSeparatorBeforeArchive, "not a packed file: no separator before the archive"},
      {"no stub", startsWithSeparator, "not a packed file: no player stub followed by a separator"},
      {"only the archive's separator", onlyOneSeparator, "not a packed file: no separator after the playback module"},
      {"broken settings", brokenSettings, "not a packed file: the settings block does not hold its 20 fields"},
      {"an entry that leaves the folder", hostile.joined(),
       "the archive entry \"..\\..\\Windows\\evil.dll\" has a name that is no plain relative path: a \"..\" part"},
  };
  for (const Case& c : cases) {
    std::string reason;
    // Every case must be refused, with exactly its listed reason.
    EXPECT_FALSE(parsePackedFile(c.file, reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
  }
}

}  // namespace
