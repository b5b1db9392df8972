// Open files on Linux: descriptors opened without blocking, read and written whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/os/file_handle.h"
#include "core/os/file_handle_posix.h"
#include "core/os/os_posix_path.h"
#include "core/os/system_error.h"

namespace os {
namespace {

struct OpenFlags {
  int flags;
  mode_t permissions;
};

// O_TRUNC is never among them, so that nothing is cut before the file is known to be a regular one.
OpenFlags flagsFor(FileMode mode) {
  switch (mode) {
    case FileMode::kRead:
      return {O_RDONLY, 0};
    case FileMode::kWrite:
      return {O_WRONLY | O_CREAT, 0644};
    case FileMode::kWriteExisting:
      return {O_WRONLY, 0};
    case FileMode::kCreateNew:
      return {O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644};
    case FileMode::kLock:
      return {O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600};
  }
  return {O_RDONLY, 0};
}

Failure notRegularFailure(const char* what, const char* notRegular, const std::string& path, bool folder) {
  if (notRegular) return Failure{notRegular, path, 0};
  return Failure{std::string(what) + (folder ? " (a folder)" : " (not a regular file)"), path, 0};
}

}  // namespace

void FileTraits::close(Handle h) { ::close(static_cast<int>(h)); }

Outcome<FileHandle> openRegularFile(const std::string& path, FileMode mode, const char* what,
                                    const char* notRegular) {
  std::string native;
  if (!nativePath(path, native)) {
    return Failure{"the name cannot be written in this system's character set", path, 0};
  }
  if (native.empty()) return Failure{what, path, ENOENT};
  const OpenFlags how = flagsFor(mode);
  FileHandle file(::open(native.c_str(), how.flags | O_CLOEXEC | O_NONBLOCK, how.permissions));
  if (!file) {
    int error = errno;
    // A named pipe opened for writing without a reader says ENXIO, which names no cause a user knows.
    struct stat st {};
    if (error == ENXIO && ::stat(native.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      return notRegularFailure(what, notRegular, path, false);
    }
    return Failure{what, path, error};
  }
  struct stat st {};
  if (::fstat(nativeFile(file), &st) != 0) return systemFailure(what, path);
  if (!S_ISREG(st.st_mode)) return notRegularFailure(what, notRegular, path, S_ISDIR(st.st_mode));
  // Reads and writes wait for the disk again; only the opening must not wait.
  const int fd = nativeFile(file);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return file;
}

Outcome<std::size_t> readSome(const FileHandle& file, std::uint8_t* buffer, std::size_t size, const char* what,
                              const std::string& path) {
  for (;;) {
    ssize_t n = ::read(nativeFile(file), buffer, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return systemFailure(what, path);
    return static_cast<std::size_t>(n);
  }
}

Status writeAll(const FileHandle& file, const std::uint8_t* data, std::size_t size, const char* what,
                const std::string& path) {
  while (size > 0) {
    ssize_t n = ::write(nativeFile(file), data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return systemFailure(what, path);
    if (n == 0) return Failure{what, path, ENOSPC};
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return {};
}

Outcome<std::uint64_t> sizeOf(const FileHandle& file, const char* what, const std::string& path) {
  struct stat st {};
  if (::fstat(nativeFile(file), &st) != 0) return systemFailure(what, path);
  return static_cast<std::uint64_t>(st.st_size);
}

Status seekTo(const FileHandle& file, std::uint64_t offset, const char* what, const std::string& path) {
  if (::lseek(nativeFile(file), static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(offset)) {
    return systemFailure(what, path);
  }
  return {};
}

Status cutAt(const FileHandle& file, std::uint64_t length, const char* what, const std::string& path) {
  // ftruncate leaves the file's position where it was, past the new end; the next write there
  // would leave a hole of zeros. The position follows the cut, as it does on Windows.
  if (::ftruncate(nativeFile(file), static_cast<off_t>(length)) != 0) return systemFailure(what, path);
  return seekTo(file, length, what, path);
}

bool closeFile(FileHandle& file) { return ::close(static_cast<int>(file.release())) == 0; }

}  // namespace os
