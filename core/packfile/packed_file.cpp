// The packed-file reader behind tervalo-pack inspect and the tests, in small reads whatever the file's size.
#include "core/packfile/packed_file.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/zip/le_fields.h"

namespace {

// The front of a Windows program: the MS-DOS header, whose field at 0x3C points to the PE header.
constexpr std::uint16_t kDosSignature = 0x5A4D;  // "MZ"
constexpr std::size_t kDosHeaderLength = 0x40;
constexpr std::size_t kPeHeaderPointerOffset = 0x3C;
// The PE signature and the COFF file header that follows it.
constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::size_t kPeHeaderLength = 4 + 20;
constexpr std::size_t kSectionHeaderLength = 40;
// Section headers read at a time.
constexpr std::size_t kSectionBatch = 1024;

// Bytes scanned at a time when looking for a separator.
constexpr std::size_t kScanPiece = 64 * 1024;
constexpr std::uint64_t kNotFound = std::numeric_limits<std::uint64_t>::max();

Failure notPacked(const ByteSource& source, const std::string& problem) {
  return Failure{"not a packed file: " + problem, source.path(), 0};
}

Outcome<bool> separatorAt(const ByteSource& source, std::uint64_t pos) {
  if (pos > source.size() || source.size() - pos < kBlockSeparator.size()) return false;
  std::uint8_t bytes[kBlockSeparator.size()];
  Status read = source.readAt(pos, bytes, sizeof bytes);
  if (!read) return read.failure();
  return std::equal(kBlockSeparator.begin(), kBlockSeparator.end(), bytes);
}

// Position of the first separator that lies wholly within [from, end); kNotFound when none does.
// Pieces overlap by the separator's length less one, so one that straddles two is still seen.
Outcome<std::uint64_t> findSeparator(const ByteSource& source, std::uint64_t from, std::uint64_t end) {
  ByteSet piece;
  for (std::uint64_t at = from; at < end && end - at >= kBlockSeparator.size();) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kScanPiece, end - at));
    piece.resize(n);
    Status read = source.readAt(at, piece.data(), n);
    if (!read) return read.failure();
    auto hit = std::search(piece.begin(), piece.end(), kBlockSeparator.begin(), kBlockSeparator.end());
    if (hit != piece.end()) return at + static_cast<std::uint64_t>(hit - piece.begin());
    if (at + n == end) break;
    at += n - (kBlockSeparator.size() - 1);
  }
  return kNotFound;
}

// Where the part at offset ends: a part that is a Windows program is measured by its headers, as
// long as a separator follows it there; anything else ends at the next separator before end.
Outcome<std::uint64_t> partEnd(const ByteSource& source, std::uint64_t offset, std::uint64_t end) {
  Outcome<std::uint64_t> program = windowsProgramSize(source, offset);
  if (!program) return program.failure();
  if (*program > 0 && offset + *program <= end) {
    Outcome<bool> followed = separatorAt(source, offset + *program);
    if (!followed) return followed.failure();
    if (*followed) return offset + *program;
  }
  return findSeparator(source, offset, end);
}

}  // namespace

Outcome<std::uint64_t> windowsProgramSize(const ByteSource& source, std::uint64_t offset) {
  const std::uint64_t size = source.size();
  if (offset > size || size - offset < kDosHeaderLength) return std::uint64_t{0};
  std::uint8_t dos[kDosHeaderLength];
  if (Status read = source.readAt(offset, dos, sizeof dos); !read) return read.failure();
  LeFields dosFields(dos, sizeof dos);
  const std::uint16_t dosSignature = dosFields.u16();  // e_magic
  dosFields.skip(kPeHeaderPointerOffset - 2);
  const std::uint32_t peOffset = dosFields.u32();  // e_lfanew
  if (dosSignature != kDosSignature) return std::uint64_t{0};

  const std::uint64_t pe = offset + peOffset;
  if (pe > size || size - pe < kPeHeaderLength) return std::uint64_t{0};
  std::uint8_t header[kPeHeaderLength];
  if (Status read = source.readAt(pe, header, sizeof header); !read) return read.failure();
  LeFields f(header, sizeof header);
  const std::uint32_t signature = f.u32();       // "PE\0\0"
  f.u16();                                       // Machine
  const std::uint16_t sectionCount = f.u16();    // NumberOfSections
  f.u32();                                       // TimeDateStamp
  f.u32();                                       // PointerToSymbolTable
  f.u32();                                       // NumberOfSymbols
  const std::uint16_t optionalLength = f.u16();  // SizeOfOptionalHeader
  f.u16();                                       // Characteristics
  if (signature != kPeSignature) return std::uint64_t{0};

  const std::uint64_t table = pe + kPeHeaderLength + optionalLength;
  const std::uint64_t tableLength = std::uint64_t(sectionCount) * kSectionHeaderLength;
  if (table > size || size - table < tableLength) return std::uint64_t{0};
  std::uint64_t end = table + tableLength - offset;
  ByteSet batch;
  for (std::size_t first = 0; first < sectionCount; first += kSectionBatch) {
    const std::size_t count = std::min<std::size_t>(kSectionBatch, sectionCount - first);
    batch.resize(count * kSectionHeaderLength);
    Status read = source.readAt(table + first * kSectionHeaderLength, batch.data(), batch.size());
    if (!read) return read.failure();
    for (std::size_t i = 0; i < count; ++i) {
      LeFields s(batch.data() + i * kSectionHeaderLength, kSectionHeaderLength);
      s.skip(8);                                   // Name
      s.u32();                                     // VirtualSize
      s.u32();                                     // VirtualAddress
      const std::uint32_t rawSize = s.u32();       // SizeOfRawData
      const std::uint32_t rawOffset = s.u32();     // PointerToRawData
      if (rawSize > 0) end = std::max(end, std::uint64_t(rawOffset) + rawSize);
    }
  }
  return end <= size - offset ? end : std::uint64_t{0};
}

Outcome<PackedFileParts> readPackedFile(const ByteSource& source) {
  Outcome<ZipReader> archive = ZipReader::open(source);
  if (!archive) return archive.failure();
  return readPackedFile(source, *archive);
}

Outcome<PackedFileParts> readPackedFile(const ByteSource& source, const ZipReader& archive) {
  PackedFileParts p;
  p.archiveOffset = archive.archiveOffset();
  p.archiveSize = archive.archiveSize();
  const std::uint64_t settingsEnd = p.archiveOffset < kBlockSeparator.size() ? 0 : p.archiveOffset - kBlockSeparator.size();
  Outcome<bool> archiveSeparator = separatorAt(source, settingsEnd);
  if (!archiveSeparator) return archiveSeparator.failure();
  if (p.archiveOffset < kBlockSeparator.size() || !*archiveSeparator) {
    return notPacked(source, "no separator before the archive");
  }

  Outcome<std::uint64_t> stubEnd = partEnd(source, 0, p.archiveOffset);
  if (!stubEnd) return stubEnd.failure();
  if (*stubEnd == kNotFound || *stubEnd == 0) return notPacked(source, "no player stub followed by a separator");
  p.stubSize = *stubEnd;

  // Without a module its part is empty and two separators stand together.
  p.moduleOffset = p.stubSize + kBlockSeparator.size();
  Outcome<bool> noModule = separatorAt(source, p.moduleOffset);
  if (!noModule) return noModule.failure();
  Outcome<std::uint64_t> moduleEnd = *noModule ? Outcome<std::uint64_t>(p.moduleOffset)
                                               : partEnd(source, p.moduleOffset, p.archiveOffset);
  if (!moduleEnd) return moduleEnd.failure();
  if (*moduleEnd == kNotFound || *moduleEnd + kBlockSeparator.size() > p.archiveOffset) {
    return notPacked(source, "no separator after the playback module");
  }
  p.moduleSize = *moduleEnd - p.moduleOffset;

  p.settingsOffset = *moduleEnd + kBlockSeparator.size();
  if (settingsEnd < p.settingsOffset) return notPacked(source, "the parts overlap");
  p.settingsSize = settingsEnd - p.settingsOffset;
  if (p.settingsSize > kMaxSettingsBlockSize) {
    return notPacked(source, "the settings block is larger than " + std::to_string(kMaxSettingsBlockSize >> 20) +
                                 " MiB");
  }
  Outcome<ByteSet> block = source.bytesAt(p.settingsOffset, static_cast<std::size_t>(p.settingsSize));
  if (!block) return block.failure();
  std::optional<SettingsFields> fields = parseSettingsBlock(*block);
  if (!fields) return notPacked(source, "the settings block does not hold its 20 fields");
  p.settings = std::move(*fields);
  p.entries = archive.entries();
  return p;
}
