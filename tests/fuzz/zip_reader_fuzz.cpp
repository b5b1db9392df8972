// Fuzz target: the ZIP reader over any bytes; what it accepts keeps its promises of names, places, sizes and crc-32.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>

#include "core/os/byte_source.h"
#include "core/zip/entry_name.h"
#include "core/zip/zip_format.h"
#include "core/zip/zip_reader.h"

namespace {

// Aborts rather than throwing, so libFuzzer records any broken promise as a crash together with
// its input.
void require(bool condition) {
  if (!condition) std::abort();
}

void checkEntries(const ZipReader& reader, std::size_t size) {
  const std::vector<ArchiveEntry>& entries = reader.entries();
  // The archive may start after leading bytes but must end exactly at the input's end, e.g. 10
  // leading bytes in a 110-byte input give offset 10 and size 100.
  require(reader.archiveOffset() <= size);
  require(reader.archiveOffset() + reader.archiveSize() == size);
  for (const ArchiveEntry& e : entries) {
    require(zip::isPlainRelativeName(e.name));
    require(e.method == zip::kMethodStored || e.method == zip::kMethodDeflated);
    require(!(e.flags & zip::kFlagEncrypted));
    require(e.method != zip::kMethodStored || e.compressedSize == e.size);
    // The local header offset counts from the archive's start, so adding archiveOffset turns it
    // into a position in the input; the data must begin at or after the end of the fixed-length
    // local header.
    const std::uint64_t local = reader.archiveOffset() + e.localHeaderOffset;
    require(local + zip::kLocalHeaderLength <= e.dataOffset);
    // The size is compared with size - dataOffset rather than added to dataOffset, so the check
    // cannot overflow; the first clause keeps that subtraction from wrapping.
    require(e.dataOffset <= size && e.compressedSize <= size - e.dataOffset);
  }
  // No two entries share bytes.
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorting indices by local header offset lets each entry be checked against only its next
  // neighbour. Two entries with the same offset also fail, since each data offset lies past its
  // own header.
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return entries[a].localHeaderOffset < entries[b].localHeaderOffset; });
  for (std::size_t i = 1; i < order.size(); ++i) {
    const ArchiveEntry& before = entries[order[i - 1]];
    const ArchiveEntry& after = entries[order[i]];
    require(before.dataOffset + before.compressedSize <= reader.archiveOffset() + after.localHeaderOffset);
  }
}

void checkExtraction(const ZipReader& reader) {
  for (std::size_t i = 0; i < reader.entries().size(); ++i) {
    const ArchiveEntry& e = reader.entries()[i];
    std::uint64_t total = 0;
    // crc32 with a null buffer returns zlib's starting value; each chunk is then folded in through
    // crc32_z.
    uLong crc = crc32(0, nullptr, 0);
    Status s = reader.extract(i, [&](const std::uint8_t* data, std::size_t n) {
      // The sink must only ever see non-empty chunks of at most 64 KiB.
      require(n > 0 && n <= 64 * 1024);
      total += n;
      crc = crc32_z(crc, data, n);
      return Status();
    });
    // Nothing past the header's size ever reaches the sink; what succeeds is exactly what the header says.
    require(total <= e.size);
    if (s) require(total == e.size && static_cast<std::uint32_t>(crc) == e.crc);
    // A failed extraction may have delivered part of the entry, but it must say why it failed.
    if (!s) require(!s.failure().what.empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryByteSource source(data, size);
  Outcome<ZipReader> reader = ZipReader::open(source);
  if (!reader) {
    require(!reader.failure().what.empty());
    return 0;
  }
  checkEntries(*reader, size);
  checkExtraction(*reader);
  return 0;
}
