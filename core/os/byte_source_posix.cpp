// File byte sources on Linux: pread at an offset.
#include <unistd.h>

#include <cerrno>

#include "core/os/byte_source.h"
#include "core/os/file_handle_posix.h"
#include "core/os/system_error.h"

Status FileByteSource::fetch(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const {
  while (count > 0) {
    ssize_t n = ::pread(os::nativeFile(file_), buffer, count, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return os::systemFailure("cannot read the file", path_);
    // The size was taken at opening; a file cut shorter since ends early.
    if (n == 0) return Failure{"the file ended early (it shrank while being read)", path_, 0};
    buffer += n;
    offset += static_cast<std::uint64_t>(n);
    count -= static_cast<std::size_t>(n);
  }
  return Status();
}
