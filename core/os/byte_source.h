// Seekable byte sources: positional reads over an open file or over bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/base/byte_set.h"
#include "core/base/failure.h"
#include "core/os/file_handle.h"

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  std::uint64_t size() const { return size_; }
  // The path failures name; empty for bytes in memory.
  const std::string& path() const { return path_; }

  // Reads exactly count bytes at offset. A range that runs past the end fails without reading.
  Status readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const;
  // The bytes of a range as a byte set; the caller bounds count.
  Outcome<ByteSet> bytesAt(std::uint64_t offset, std::size_t count) const;

 protected:
  ByteSource() = default;
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  std::uint64_t size_ = 0;
  std::string path_;

 private:
  // Reads a range already known to lie inside the source.
  virtual Status fetch(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const = 0;
};

// Bytes held elsewhere in memory, for tests and small parts; the bytes must outlive the source.
class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(const ByteSet& bytes) : bytes_(bytes.data()) { size_ = bytes.size(); }
  MemoryByteSource(const std::uint8_t* data, std::size_t size) : bytes_(data) { size_ = size; }

 private:
  Status fetch(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const override;

  const std::uint8_t* bytes_;
};

// A regular file, open for reading while others may only read it. Opening never blocks: a named
// pipe, a device or a folder is refused at once. The size is taken when the file is opened.
class FileByteSource : public ByteSource {
 public:
  FileByteSource() = default;

  Status open(const std::string& path);

 private:
  Status fetch(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const override;

  os::FileHandle file_;
};
