// File byte sources on Linux: a descriptor opened without blocking and read with pread.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/os/byte_source.h"
#include "core/os/os_posix_path.h"
#include "core/os/system_error.h"

namespace {

int fdOf(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

FileByteSource::~FileByteSource() { close(); }

void FileByteSource::close() {
  if (handle_ >= 0) ::close(fdOf(handle_));
  handle_ = -1;
  size_ = 0;
}

Status FileByteSource::open(const std::string& path) {
  close();
  path_ = path;
  std::string native;
  if (!os::nativePath(path, native) || native.empty()) return Failure{"the path cannot be named on this system", path, 0};
  // Non-blocking, so that a named pipe without a writer fails the type check below at once
  // instead of waiting for one.
  int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return os::systemFailure("cannot open the file for reading", path);
  handle_ = fd;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    Failure failure = os::systemFailure("cannot read the file's size", path);
    close();
    return failure;
  }
  if (!S_ISREG(st.st_mode)) {
    close();
    return Failure{"not a regular file (a folder, a pipe or a device)", path, 0};
  }
  // Reads of a regular file do not block anyway; the flag is cleared so the descriptor is plain.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    Failure failure = os::systemFailure("cannot set up the file for reading", path);
    close();
    return failure;
  }
  size_ = static_cast<std::uint64_t>(st.st_size);
  return Status();
}

Status FileByteSource::fetch(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const {
  while (count > 0) {
    ssize_t n = ::pread(fdOf(handle_), buffer, count, static_cast<off_t>(offset));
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
