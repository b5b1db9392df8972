// Whole files read and written at once, the same on every platform.
#include <new>

#include "core/os/file_handle.h"
#include "core/os/os.h"
#include "core/os/system_error.h"

namespace os {

Outcome<ByteSet> readWholeFile(const std::string& path, std::uint64_t limit) {
  Outcome<FileHandle> opened = openRegularFile(path, FileMode::kRead, "cannot read the file");
  if (!opened) return opened.failure();
  const FileHandle& file = *opened;
  auto tooLarge = [&](std::uint64_t size) {
    return Failure{"the file is too large to read (" + sizeText(size) + "; at most " + sizeText(limit) + ")", path, 0};
  };
  Outcome<std::uint64_t> size = sizeOf(file, "cannot read the file", path);
  if (!size) return size.failure();
  if (*size > limit) return tooLarge(*size);
  ByteSet data;
  // Within the limit memory may still run out; that is a failed read like any other.
  try {
    data.reserve(static_cast<std::size_t>(*size));
    std::uint8_t buffer[64 * 1024];
    for (;;) {
      Outcome<std::size_t> got = readSome(file, buffer, sizeof buffer, "cannot read the file", path);
      if (!got) return got.failure();
      if (*got == 0) break;
      // The file may grow while it is read, or report no size at all (as files under /proc do).
      if (data.size() + *got > limit) return tooLarge(data.size() + *got);
      data.insert(data.end(), buffer, buffer + *got);
    }
  } catch (const std::bad_alloc&) {
    return outOfMemory("not enough memory to read the file", path);
  }
  return data;
}

Status writeWholeFile(const std::string& path, const ByteSet& data, CreateMode mode) {
  const FileMode fileMode = mode == CreateMode::kExclusive ? FileMode::kCreateNew : FileMode::kWrite;
  Outcome<FileHandle> opened = openRegularFile(path, fileMode, "cannot write the file");
  if (!opened) return opened.failure();
  FileHandle& file = *opened;
  // Opened without cutting, so that nothing is cut before the file is known to be a regular one.
  Status written;
  if (mode == CreateMode::kReplace) written = cutAt(file, 0, "cannot write the file", path);
  if (written) written = writeAll(file, data.data(), data.size(), "cannot write the file", path);
  if (written && !closeFile(file)) written = systemFailure("cannot write the file", path);
  file.reset();
  // A file this call created is its own: a short one does not stay behind.
  if (!written && mode == CreateMode::kExclusive) deleteFile(path);
  return written;
}

}  // namespace os
