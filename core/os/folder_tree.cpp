// New files of a folder tree, the same on every platform.
#include "core/os/folder_tree.h"

#include "core/os/system_error.h"

namespace folder_tree {

Status NewFile::create(const std::string& path) {
  file_.reset();
  path_ = path;
  Outcome<os::FileHandle> made = os::openRegularFile(path, os::FileMode::kCreateNew, "cannot create the file");
  if (!made) return made.failure();
  file_ = std::move(*made);
  return Status();
}

Status NewFile::write(const std::uint8_t* data, std::size_t size) {
  return os::writeAll(file_, data, size, "cannot write the file", path_);
}

Status NewFile::close() {
  if (!os::closeFile(file_)) return os::systemFailure("cannot finish writing the file", path_);
  return Status();
}

}  // namespace folder_tree
