// Byte sources: the range check every read passes, and bytes in memory.
#include "core/os/byte_source.h"

#include <cstring>

Status ByteSource::readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const {
  if (offset > size_ || count > size_ - offset) return Failure{"a read runs past the end of the file", path_, 0};
  if (count == 0) return Status();
  return fetch(offset, buffer, count);
}

Outcome<ByteSet> ByteSource::bytesAt(std::uint64_t offset, std::size_t count) const {
  if (offset > size_ || count > size_ - offset) return Failure{"a read runs past the end of the file", path_, 0};
  ByteSet bytes(count);
  Status read = readAt(offset, bytes.data(), count);
  if (!read) return read.failure();
  return bytes;
}

Status MemoryByteSource::fetch(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const {
  std::memcpy(buffer, bytes_ + offset, count);
  return Status();
}
