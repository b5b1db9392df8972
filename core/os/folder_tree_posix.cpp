// Folder trees on Linux: mkdir and O_EXCL for new names, lstat so links are never followed, and
// lock files held with flock.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/os/folder_tree.h"
#include "core/os/os_posix_path.h"
#include "core/os/system_error.h"

namespace folder_tree {
namespace {

Failure unnamable(const std::string& path) { return Failure{"the path cannot be named on this system", path, 0}; }

int fdOf(std::intptr_t handle) { return static_cast<int>(handle); }

void collectLeftovers(const std::string& path, const std::string& native, std::vector<std::string>& left) {
  struct stat st {};
  if (::lstat(native.c_str(), &st) != 0) {
    if (errno != ENOENT) left.push_back(path);
    return;
  }
  if (!S_ISDIR(st.st_mode)) {
    if (::unlink(native.c_str()) != 0 && errno != ENOENT) left.push_back(path);
    return;
  }
  if (DIR* dir = ::opendir(native.c_str())) {
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names) {
      std::string child;
      // A name the program cannot hold is still removed, under its own bytes.
      if (!os::pathFromNative(name, child)) child = name;
      collectLeftovers(path + "\\" + child, native + "/" + name, left);
    }
  }
  if (::rmdir(native.c_str()) != 0 && errno != ENOENT) left.push_back(path);
}

}  // namespace

bool isNameTaken(const Failure& failure) { return failure.systemError == EEXIST; }

bool isDiskFull(const Failure& failure) { return failure.systemError == ENOSPC || failure.systemError == EDQUOT; }

Status createFolder(const std::string& path) {
  std::string native;
  if (!os::nativePath(path, native)) return unnamable(path);
  if (::mkdir(native.c_str(), 0700) != 0) return os::systemFailure("cannot create the folder", path);
  return Status();
}

Status ensureFolder(const std::string& path) {
  std::string native;
  if (!os::nativePath(path, native)) return unnamable(path);
  if (::mkdir(native.c_str(), 0700) == 0) return Status();
  Failure failure = os::systemFailure("cannot create the folder", path);
  struct stat st {};
  if (failure.systemError == EEXIST && ::lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Status();
  return failure;
}

NewFile::~NewFile() {
  if (handle_ != -1) ::close(fdOf(handle_));
}

Status NewFile::create(const std::string& path) {
  path_ = path;
  std::string native;
  if (!os::nativePath(path, native)) return unnamable(path);
  int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return os::systemFailure("cannot create the file", path);
  handle_ = fd;
  return Status();
}

Status NewFile::write(const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fdOf(handle_), data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return os::systemFailure("cannot write the file", path_);
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return Status();
}

Status NewFile::close() {
  int fd = fdOf(handle_);
  handle_ = -1;
  if (::close(fd) != 0) return os::systemFailure("cannot finish writing the file", path_);
  return Status();
}

std::vector<std::string> removeTree(const std::string& path) {
  std::vector<std::string> left;
  std::string native;
  if (!os::nativePath(path, native)) return {path};
  collectLeftovers(path, native, left);
  return left;
}

void removeAtRestart(const std::vector<std::string>&) {}

Status HeldLock::create(const std::string& path) {
  release();
  std::string native;
  if (!os::nativePath(path, native)) return unnamable(path);
  int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return os::systemFailure("cannot create the lock file", path);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    Failure failure = os::systemFailure("cannot lock the lock file", path);
    ::unlink(native.c_str());
    ::close(fd);
    return failure;
  }
  path_ = path;
  handle_ = fd;
  return Status();
}

void HeldLock::release() {
  if (handle_ == -1) return;
  std::string native;
  if (os::nativePath(path_, native)) ::unlink(native.c_str());
  ::close(fdOf(handle_));
  handle_ = -1;
}

bool lockAbandoned(const std::string& path) {
  std::string native;
  if (!os::nativePath(path, native)) return false;
  int fd = ::open(native.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  // Whoever holds the lock still runs; one that ended took its flock with it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  ::unlink(native.c_str());
  ::close(fd);
  return true;
}

}  // namespace folder_tree
