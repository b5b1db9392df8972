// New files of a folder tree, the same on every platform.
#include "core/os/folder_tree.h"

#include "core/os/system_error.h"

namespace folder_tree {

Status NewFile::create(const std::string& path) {
  path_ = path;
  return os::openRegularFile(file_, path, os::FileMode::kCreateNew, "cannot create the file");
}

Status NewFile::write(const std::uint8_t* data, std::size_t size) {
  return os::writeAll(file_, data, size, "cannot write the file", path_);
}

Status NewFile::close() {
  if (!os::closeFile(file_)) return os::systemFailure("cannot finish writing the file", path_);
  return Status();
}

}  // namespace folder_tree
