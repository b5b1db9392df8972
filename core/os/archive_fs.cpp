// The archive's source and output files: opening, reading, writing and closing, the same on every
// platform; their facts, seeking and cutting are each platform's part.
#include "core/os/archive_fs.h"

#include "core/os/system_error.h"

namespace archive_fs {

Status InputFile::open(const std::string& path) {
  path_ = path;
  return os::openRegularFile(file_, path, os::FileMode::kRead, "cannot open the file for reading");
}

Outcome<std::size_t> InputFile::read(std::uint8_t* buffer, std::size_t size) {
  return os::readSome(file_, buffer, size, "cannot read the file", path_);
}

Status OutputFile::create(const std::string& path) {
  path_ = path;
  // Shared with nobody: nobody reads a half-written archive, and the builder itself cannot open
  // it as a source.
  if (Status opened = os::openRegularFile(file_, path, os::FileMode::kWrite, "cannot create the archive"); !opened) {
    return opened;
  }
  // Cut only now that the name is known to be a regular file.
  if (Status cut = truncate(0); !cut) {
    file_.reset();
    return Failure{"cannot create the archive", path, cut.failure().systemError};
  }
  return {};
}

Status OutputFile::write(const std::uint8_t* data, std::size_t size) {
  return os::writeAll(file_, data, size, "cannot write the archive", path_);
}

Status OutputFile::seek(std::uint64_t offset) {
  return os::seekTo(file_, offset, "cannot write the archive", path_);
}

Status OutputFile::truncate(std::uint64_t length) {
  return os::cutAt(file_, length, "cannot write the archive", path_);
}

Status OutputFile::close() {
  if (!file_) return Failure{"cannot finish writing the archive", path_, 0};
  if (!os::closeFile(file_)) return os::systemFailure("cannot finish writing the archive", path_);
  return {};
}

}  // namespace archive_fs
