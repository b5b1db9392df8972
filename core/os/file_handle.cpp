// Opening into an owner that may hold a file already, the same on every platform.
#include "core/os/file_handle.h"

namespace os {

Status openRegularFile(FileHandle& file, const std::string& path, FileMode mode, const char* what,
                       const char* notRegular) {
  file.reset();
  Outcome<FileHandle> opened = openRegularFile(path, mode, what, notRegular);
  if (!opened) return opened.failure();
  file = std::move(*opened);
  return {};
}

}  // namespace os
