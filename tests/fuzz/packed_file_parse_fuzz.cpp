// The packed-file reader and the archive directory reader behind it: the parts of any file it
// accepts lie end to end with a separator between them, and a packed file made of parts gives
// back exactly those parts, settings and entries.
#include <fuzzer/FuzzedDataProvider.h>

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/packfile/packed_file.h"
#include "core/packfile/settings_block.h"
#include "core/zip/zip_sink.h"
#include "core/zip/zip_writer.h"
#include "fuzz/fuzz_check.h"

namespace {

// The separator's length, used for every offset step below.
constexpr std::size_t kSeparator = kBlockSeparator.size();

// The bounds test comes first, so std::equal never reads past the end of data.
bool separatorAt(const ByteSet& data, std::size_t at) {
  return at + kSeparator <= data.size() &&
         std::equal(kBlockSeparator.begin(), kBlockSeparator.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
}

bool holdsSeparator(const ByteSet& bytes) {
  return std::search(bytes.begin(), bytes.end(), kBlockSeparator.begin(), kBlockSeparator.end()) != bytes.end();
}

// The caller keeps from + size within data; the offsets come from a result already checked to lie
// inside it.
ByteSet slice(const ByteSet& data, std::size_t from, std::size_t size) {
  return ByteSet(data.begin() + static_cast<std::ptrdiff_t>(from), data.begin() + static_cast<std::ptrdiff_t>(from + size));
}

// Checks any input the reader accepts: each part starts one separator after the previous part
// ends.
void readAnyBytes(const ByteSet& data) {
  std::string reason;
  std::optional<PackedFileParts> p = parsePackedFile(data, reason);
  if (!p) {
    fuzzCheck(!reason.empty(), "a refusal gives its reason");
    return;
  }
  fuzzCheck(p->stubSize > 0 && separatorAt(data, p->stubSize), "the stub ends at a separator");
  fuzzCheck(p->moduleOffset == p->stubSize + kSeparator, "the module follows the stub's separator");
  fuzzCheck(separatorAt(data, p->moduleOffset + p->moduleSize), "the module ends at a separator");
  fuzzCheck(p->settingsOffset == p->moduleOffset + p->moduleSize + kSeparator, "the settings follow the module's separator");
  fuzzCheck(p->archiveOffset == p->settingsOffset + p->settingsSize + kSeparator, "the archive follows the settings' separator");
  // Follows from the offset checks above, but tests the bytes before the archive directly.
  fuzzCheck(separatorAt(data, p->archiveOffset - kSeparator), "a separator stands before the archive");
  fuzzCheck(p->archiveOffset + p->archiveSize == data.size(), "the archive runs to the end of the file");
  fuzzCheck(encodeSettingsBlock(p->settings) == slice(data, p->settingsOffset, p->settingsSize),
            "the settings read are the settings block's bytes");
  // However many entries the directory claims, their count fits in 16 bits.
  fuzzCheck(p->entries.size() <= 65535, "an archive counts in 16 bits");
}

// The fixed start keeps the result non-empty, so a stub made here always has stubSize > 0. At most
// `most` more bytes follow, fewer when the input runs out.
ByteSet someBytes(FuzzedDataProvider& in, const char* start, std::size_t most) {
  ByteSet out = bytesOf(start);
  std::vector<std::uint8_t> more = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, most));
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

// Builds a packed file from known parts and checks that the reader returns each part's size, the
// settings and the entries.
void makeThenRead(FuzzedDataProvider& in) {
  // A stub and a module that are no Windows programs, so the reader finds their ends at the separators.
  ByteSet stub = someBytes(in, "stub", 300);
  ByteSet module = in.ConsumeBool() ? someBytes(in, "module", 300) : ByteSet();
  // A separator inside the stub or module would make the reader end that part early, so such
  // inputs prove nothing and are skipped.
  if (holdsSeparator(stub) || holdsSeparator(module)) return;
  SettingsFields f;
  f.title = "t";
  f.cipheredPassword = bytesOf("password");
  f.backColor = in.ConsumeIntegral<std::uint32_t>();
  std::vector<std::uint8_t> picture = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 300));
  f.backPicture.assign(picture.begin(), picture.end());  // separators and markers may stand in it
  f.fileName = "a.pptx";
  f.startSlide = "1";
  ByteSet block = encodeSettingsBlock(f);

  MemorySink sink;
  ZipWriter writer(sink);
  struct Made {
    std::string name;
    std::uint32_t size, crc;
  };
  std::vector<Made> made;
  // Zero entries is allowed, so an empty archive is covered too.
  const int count = in.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < count; ++i) {
    ZipEntry entry;
    // The name starts with its index digit. With at most four entries, each name is non-empty and
    // differs from every other.
    entry.name = std::to_string(i) + in.ConsumeRandomLengthString(30);
    std::vector<std::uint8_t> data = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 400));
    fuzzCheck(static_cast<bool>(writer.beginEntry(entry)), "an entry begins");
    // Empty data skips addData, so entries with no bytes are written too.
    if (!data.empty()) fuzzCheck(static_cast<bool>(writer.addData(data.data(), data.size())), "an entry takes its data");
    fuzzCheck(static_cast<bool>(writer.finishEntry()), "an entry ends");
    // The expected size and CRC come from the raw bytes; zlib's crc32_z with a start value of 0
    // gives the CRC of those bytes alone.
    made.push_back({entry.name, static_cast<std::uint32_t>(data.size()),
                    static_cast<std::uint32_t>(crc32_z(0, data.data(), data.size()))});
  }
  fuzzCheck(static_cast<bool>(writer.close()), "the archive closes");
  const ByteSet& archive = sink.bytes();

  // The same order the reader expects: stub, module, settings block and archive, with a separator
  // between each pair.
  ByteSet file = stub;
  appendBytes(file, kBlockSeparator);
  appendBytes(file, module);
  appendBytes(file, kBlockSeparator);
  appendBytes(file, block);
  appendBytes(file, kBlockSeparator);
  appendBytes(file, archive);
  std::string reason;
  std::optional<PackedFileParts> p = parsePackedFile(file, reason);
  fuzzCheck(p.has_value(), "a packed file made of parts is read");
  fuzzCheck(p->stubSize == stub.size(), "the stub's size");
  fuzzCheck(p->moduleSize == module.size(), "the module's size");
  fuzzCheck(p->settingsSize == block.size(), "the settings block's size");
  fuzzCheck(p->archiveSize == archive.size(), "the archive's size");
  fuzzCheck(p->settings.backPicture == f.backPicture && p->settings.backColor == f.backColor, "the settings");
  fuzzCheck(p->entries.size() == made.size(), "the entry count");
  // The expected offset of each local header, counted from the archive's first byte.
  std::uint64_t local = 0;
  for (std::size_t i = 0; i < made.size(); ++i) {
    const ArchiveEntry& e = p->entries[i];
    fuzzCheck(e.name == made[i].name && e.size == made[i].size && e.crc == made[i].crc, "an entry's name, size and crc");
    fuzzCheck(e.localHeaderOffset == local, "entries lie end to end from the archive's first byte");
    // Entries lie back to back: a first entry named "0ab" with 5 compressed bytes puts the next
    // header at 30 + 3 + 17 + 5 = 55.
    local += 30 + e.name.size() + 17 + e.compressedSize;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte picks the mode, so an empty input has nothing to do.
  if (size == 0) return 0;
  // The first byte chooses: read the bytes as they are, or make a packed file of them and read it.
  if (data[0] & 1) {
    FuzzedDataProvider in(data + 1, size - 1);
    makeThenRead(in);
  } else {
    readAnyBytes(ByteSet(data + 1, data + size));
  }
  return 0;
}
