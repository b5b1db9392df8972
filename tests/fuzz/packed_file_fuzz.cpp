// Fuzz target: the packed-file reader over any bytes; what it accepts is laid out as a packed file is.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/os/byte_source.h"
#include "core/packfile/packed_file.h"
#include "core/zip/entry_name.h"
#include "core/zip/zip_reader.h"

namespace {

// Aborts, so libFuzzer keeps the input as a crash; unlike fuzzCheck, it prints no invariant.
void require(bool condition) {
  if (!condition) std::abort();
}

// True when the whole separator lies at offset at. Testing at <= size first keeps size - at from
// wrapping before the length test.
bool separatorAt(const std::uint8_t* data, std::size_t size, std::uint64_t at) {
  return at <= size && size - at >= kBlockSeparator.size() &&
         std::equal(kBlockSeparator.begin(), kBlockSeparator.end(), data + at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryByteSource source(data, size);
  // A refusal must still say why it refused.
  Outcome<PackedFileParts> parts = readPackedFile(source);
  if (!parts) {
    require(!parts.failure().what.empty());
    return 0;
  }
  const PackedFileParts& p = *parts;
  const std::uint64_t sep = kBlockSeparator.size();
  // The parts must lie stub, separator, module, separator, settings, separator, archive, with the
  // archive ending at the file's last byte: with a 100-byte stub, the module starts at 100 plus
  // the separator's length.
  require(p.stubSize > 0);
  require(separatorAt(data, size, p.stubSize));
  require(p.moduleOffset == p.stubSize + sep);
  require(separatorAt(data, size, p.moduleOffset + p.moduleSize));
  require(p.settingsOffset == p.moduleOffset + p.moduleSize + sep);
  require(p.settingsSize <= kMaxSettingsBlockSize);
  require(separatorAt(data, size, p.settingsOffset + p.settingsSize));
  require(p.archiveOffset == p.settingsOffset + p.settingsSize + sep);
  require(p.archiveOffset + p.archiveSize == size);

  // Fields are taken verbatim between markers, so the block written again is the block read.
  const ByteSet block(data + p.settingsOffset, data + p.settingsOffset + p.settingsSize);
  require(encodeSettingsBlock(p.settings) == block);

  // Opened on the whole file, the zip reader must find the archive where the packed-file reader
  // put it, with as many entries.
  Outcome<ZipReader> reader = ZipReader::open(source);
  require(static_cast<bool>(reader));
  require(reader->archiveOffset() == p.archiveOffset);
  require(reader->entries().size() == p.entries.size());
  for (const ArchiveEntry& e : p.entries) {
    require(zip::isPlainRelativeName(e.name));
    // Each entry's data starts inside the archive, and its compressed bytes fit before the file
    // ends.
    require(e.dataOffset >= p.archiveOffset && e.compressedSize <= size - e.dataOffset);
  }
  return 0;
}
