// Byte sources: the range check every read passes, and bytes in memory.
#include "core/os/byte_source.h"

#include <cstring>

Status ByteSource::readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const {
  // The check compares count with size_ - offset so that a huge count cannot wrap around; with
  // size 10 and offset 4, a count of 7 fails because 7 > 6.
  if (offset > size_ || count > size_ - offset) return Failure{"a read runs past the end of the file", path_, 0};
  // An empty read inside the range, including one at offset == size_, succeeds without calling
  // fetch.
  if (count == 0) return Status();
  return fetch(offset, buffer, count);
}

Outcome<ByteSet> ByteSource::bytesAt(std::uint64_t offset, std::size_t count) const {
  // The range is checked before the buffer is allocated, so a bad count never allocates.
  if (offset > size_ || count > size_ - offset) return Failure{"a read runs past the end of the file", path_, 0};
  ByteSet bytes(count);
  Status read = readAt(offset, bytes.data(), count);
  if (!read) return read.failure();
  return bytes;
}

Status FileByteSource::open(const std::string& path) {
  // Cleared first, so that a failed open leaves size 0 while the path is still there for messages.
  size_ = 0;
  path_ = path;
  Status opened = os::openRegularFile(file_, path, os::FileMode::kRead, "cannot open the file for reading",
                                      "not a regular file (a folder, a pipe or a device)");
  if (!opened) return opened;
  Outcome<std::uint64_t> size = os::sizeOf(file_, "cannot read the file's size", path);
  if (!size) {
    // The file is closed when its size is unknown, so the source stays unopened.
    file_.reset();
    return size.failure();
  }
  size_ = *size;
  return Status();
}

Status MemoryByteSource::fetch(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const {
  std::memcpy(buffer, bytes_ + offset, count);
  return Status();
}
