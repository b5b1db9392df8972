// Seekable archive sinks: offsets kept by the sink, bytes kept in memory or in the archive file.
#include "core/zip/zip_sink.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint64_t kPositionUnknown = ~std::uint64_t(0);

}  // namespace

Status ZipSink::write(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  if (Status put = this->put(offset_, data, size); !put) return put;
  offset_ += size;
  end_ = std::max(end_, offset_);
  return {};
}

Status ZipSink::seek(std::uint64_t offset) {
  if (offset > end_) return Failure{"cannot seek past the end of the archive", std::string(), 0};
  offset_ = offset;
  return {};
}

Status ZipSink::truncate() {
  if (Status cut = this->cut(offset_); !cut) return cut;
  end_ = offset_;
  return {};
}

Status MemorySink::put(std::uint64_t at, const std::uint8_t* data, std::size_t size) {
  std::size_t from = static_cast<std::size_t>(at);
  if (bytes_.size() < from + size) bytes_.resize(from + size);
  std::memcpy(bytes_.data() + from, data, size);
  return {};
}

Status MemorySink::cut(std::uint64_t at) {
  bytes_.resize(static_cast<std::size_t>(at));
  return {};
}

Status FileSink::put(std::uint64_t at, const std::uint8_t* data, std::size_t size) {
  // Appending needs no system seek; only going back to a header does.
  if (at != position_) {
    if (Status moved = file_.seek(at); !moved) {
      position_ = kPositionUnknown;
      return moved;
    }
  }
  position_ = at;
  if (Status written = file_.write(data, size); !written) {
    position_ = kPositionUnknown;  // after a short write the next one seeks first
    return written;
  }
  position_ += size;
  return {};
}

Status FileSink::cut(std::uint64_t at) {
  if (Status cut = file_.truncate(at); !cut) {
    position_ = kPositionUnknown;
    return cut;
  }
  position_ = at;  // the file's own position follows its cut
  return {};
}
