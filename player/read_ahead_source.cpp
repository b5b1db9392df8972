// Reads served from a window of the file, refilled from the offset asked for.
#include "player/read_ahead_source.h"

#include <algorithm>
#include <cstring>

ReadAheadSource::ReadAheadSource(const ByteSource& inner, std::size_t window) : inner_(inner), window_(window) {
  size_ = inner.size();
  path_ = inner.path();
}

Status ReadAheadSource::fetch(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const {
  // A read as large as the window gains nothing from it.
  if (count >= window_.size()) return inner_.readAt(offset, buffer, count);
  const bool inside = offset >= windowStart_ && offset - windowStart_ + count <= windowFilled_;
  if (!inside) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(window_.size(), size_ - offset));
    windowFilled_ = 0;
    if (Status read = inner_.readAt(offset, window_.data(), n); !read) return read;
    windowStart_ = offset;
    windowFilled_ = n;
  }
  std::memcpy(buffer, window_.data() + (offset - windowStart_), count);
  return Status();
}
