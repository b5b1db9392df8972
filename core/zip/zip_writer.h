// Writes a ZIP archive entry by entry into a seekable sink: local headers, data, central directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/byte_set.h"
#include "core/base/failure.h"
#include "core/zip/deflate_stream.h"
#include "core/zip/zip_sink.h"
#include "core/zip/zip_time.h"

// What an entry's headers say before its data is seen.
struct ZipEntry {
  std::string name;  // as stored: "/" between parts, a folder's name ending in "/"
  bool folder = false;
  std::uint32_t externalAttributes = 0;
  zip::DosDateTime modifiedLocal;
  std::uint32_t modified = 0;  // extended-timestamp times, already clamped
  std::uint32_t accessed = 0;
  std::uint32_t created = 0;
};

enum class ZipError {
  kNone,
  kTooManyEntries,  // a 16-bit count holds at most 65,535 entries
  kBadName,        // empty, or longer than 259 bytes
  kTooLarge,        // a size or offset would need more than 32 bits
  kWriteFailed,
  kDeflateFailed,
  kNotInEntry,      // data or an end without an entry begun
};

class ZipWriter {
 public:
  explicit ZipWriter(ZipSink& sink) : sink_(sink) {}

  // Stored for folders and for names with an extension of an already compressed format.
  static bool isStoredName(std::string_view name);

  // Writes the entry's local header; its sizes and crc-32 are filled in by finishEntry.
  Status beginEntry(const ZipEntry& entry);
  // Adds uncompressed data to the entry begun.
  Status addData(const std::uint8_t* data, std::size_t size);
  // Adds entry data coded elsewhere instead: deflate bytes that carry on the entry's stream (the
  // last piece ends it), or a stored entry's own bytes. They stand for size uncompressed bytes
  // whose CRC-32 is crc. An entry takes its data one way or the other.
  Status addCoded(const std::uint8_t* coded, std::size_t codedSize, std::uint32_t crc, std::size_t size);
  // Ends the data, rewrites the local header with the final values and keeps the central values.
  Status finishEntry();
  // Drops the entry begun and everything written for it, so the archive ends with the last whole entry.
  Status abandonEntry();
  // Writes the central directory and the end record after the finished entries.
  Status close();

  // The kind of the first failure; its failure value is what the failing call returned.
  ZipError error() const { return error_; }
  std::size_t entryCount() const { return entries_.size(); }

 private:
  struct Record {
    ZipEntry entry;
    std::uint16_t method = 0;
    std::uint16_t flags = 0;
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
    std::uint64_t localOffset = 0;
  };

  ByteSet localHeader(const Record& r) const;
  ByteSet centralHeader(const Record& r) const;
  ByteSet endRecord(std::uint64_t centralOffset, std::uint64_t centralSize) const;
  Status emit(const std::uint8_t* data, std::size_t size);
  Status emitCentral(ByteSet& piece);
  // Records the first failure and returns it; detail is the sink's failure where there is one.
  Failure fail(ZipError error, const Failure& detail = {});

  // Where the data of the entry begun comes from.
  enum class DataSource { kNone, kStream, kCoded };

  ZipSink& sink_;
  DeflateStream deflate_;
  DataSource source_ = DataSource::kNone;
  std::vector<Record> entries_;
  Record current_;
  bool inEntry_ = false;
  ZipError error_ = ZipError::kNone;
  Failure failure_;
};
