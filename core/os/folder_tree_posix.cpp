// Folder trees on Linux: mkdir and O_EXCL for new names, lstat so links are never followed, and
// lock files held with flock.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/os/folder_tree.h"
#include "core/os/file_handle_posix.h"
#include "core/os/os_posix_path.h"
#include "core/os/system_error.h"

namespace folder_tree {
namespace {

Failure unnamable(const std::string& path) { return Failure{"the path cannot be named on this system", path, 0}; }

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
  Outcome<os::FileHandle> made = os::openRegularFile(path, os::FileMode::kLock, "cannot create the lock file");
  if (!made) return made.failure();
  if (::flock(os::nativeFile(*made), LOCK_EX | LOCK_NB) != 0) {
    Failure failure = os::systemFailure("cannot lock the lock file", path);
    std::string native;
    if (os::nativePath(path, native)) ::unlink(native.c_str());
    return failure;
  }
  path_ = path;
  file_ = std::move(*made);
  return Status();
}

void HeldLock::release() {
  if (!file_) return;
  std::string native;
  if (os::nativePath(path_, native)) ::unlink(native.c_str());
  file_.reset();
}

bool lockAbandoned(const std::string& path) {
  std::string native;
  if (!os::nativePath(path, native)) return false;
  os::FileHandle lock(::open(native.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
  if (!lock) return errno == ENOENT;
  // Whoever holds the lock still runs; one that ended took its flock with it.
  if (::flock(os::nativeFile(lock), LOCK_EX | LOCK_NB) != 0) return false;
  ::unlink(native.c_str());
  return true;
}

}  // namespace folder_tree
