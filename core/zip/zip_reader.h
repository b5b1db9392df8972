// Reads a ZIP archive behind any prefix from a byte source, each entry streamed with its size and crc-32 checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/failure.h"
#include "core/os/byte_source.h"

// What the central directory says of an entry, checked against its local header.
struct ArchiveEntry {
  std::string name;  // GBK bytes, "/" between parts; a name stored as UTF-8 is converted
  std::uint16_t method = 0;
  std::uint16_t flags = 0;
  std::uint16_t dosTime = 0;
  std::uint16_t dosDate = 0;
  std::uint32_t crc = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t size = 0;
  std::uint32_t externalAttributes = 0;
  std::uint32_t localHeaderOffset = 0;  // from the archive's first byte, as stored
  std::uint64_t dataOffset = 0;         // from the source's first byte: where the entry's data starts
};

// Receives an entry's bytes piece by piece; a failure stops the extraction with it.
using EntrySink = std::function<Status(const std::uint8_t* data, std::size_t size)>;

// Whether bytes after the end record's comment are taken as the file's own: a packed file must
// end with its archive, but other writers have been seen to leave a stray byte behind it.
enum class TrailingBytes { kRefused, kAllowed };

class ZipReader {
 public:
  // Finds the end record in the source's last bytes, derives where the archive starts (it may
  // sit behind a prefix), reads the central directory and checks every local header against it.
  // Refuses ZIP64, several disks, encryption, methods other than stored and deflated, names
  // that are no plain relative paths, and entries whose data lies outside the archive or
  // overlaps another's. The source must outlive the reader.
  static Outcome<ZipReader> open(const ByteSource& source, TrailingBytes trailing = TrailingBytes::kRefused);

  // Where the archive's first byte lies in the source: the length of the prefix before it.
  std::uint64_t archiveOffset() const { return archiveOffset_; }
  std::uint64_t archiveSize() const { return source_->size() - archiveOffset_; }
  const std::vector<ArchiveEntry>& entries() const { return entries_; }

  // Streams an entry's uncompressed bytes to sink. Fails, naming the entry, when the data
  // inflates past the header's size, ends short of it, or does not match its crc-32; the pieces
  // already handed over are then to be thrown away, so extract into a temporary place.
  Status extract(std::size_t index, const EntrySink& sink) const;

 private:
  ZipReader(const ByteSource& source, std::uint64_t archiveOffset, std::vector<ArchiveEntry> entries)
      : source_(&source), archiveOffset_(archiveOffset), entries_(std::move(entries)) {}

  Status copyStored(const ArchiveEntry& entry, const EntrySink& sink, std::uint32_t& crc) const;
  Status inflateDeflated(const ArchiveEntry& entry, const EntrySink& sink, std::uint32_t& crc) const;
  Failure entryFailure(const ArchiveEntry& entry, const std::string& problem) const;

  const ByteSource* source_;
  std::uint64_t archiveOffset_;
  std::vector<ArchiveEntry> entries_;
};

// An entry name fit for a message: bytes that are no GBK text, and control characters, as \xNN.
std::string displayEntryName(std::string_view name);
