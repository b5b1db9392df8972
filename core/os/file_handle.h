// One owner for an open file on every platform, the one way the os layer opens a regular file,
// and the few calls every file user needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/base/failure.h"
#include "core/base/unique_resource.h"

namespace os {

// A descriptor on Linux, a HANDLE on Windows, held as an integer so that portable headers need no
// system header. -1 is invalid on both: no descriptor is negative, and INVALID_HANDLE_VALUE is -1.
struct FileTraits {
  using Handle = std::intptr_t;
  static Handle invalid() { return -1; }
  static bool valid(Handle h) { return h != -1; }
  static void close(Handle h);  // each platform's part
};
using FileHandle = Unique<FileTraits>;

enum class FileMode {
  kRead,           // an existing file, read while others may only read it
  kWrite,          // an existing file or a new one, shared with nobody and not cut: the caller cuts
                   // once the name is known to be a regular file
  kWriteExisting,  // as kWrite, but the file must be there already
  kCreateNew,      // a new file where no entry of that name exists, shared with nobody
  kLock,           // a new lock file, read and write; on Windows hidden and deleted with its last handle
};

// Opens a regular file and nothing else, without waiting: a named pipe fails at once instead of
// holding the caller until its other end comes, and a folder or a device is refused. what says
// what was meant ("cannot read the file"); an entry that is no regular file fails with
// notRegular when it is given, else with what and the reason in brackets.
Outcome<FileHandle> openRegularFile(const std::string& path, FileMode mode, const char* what,
                                    const char* notRegular = nullptr);

// The same into file, which closes what it held first; file stays closed when the opening fails.
Status openRegularFile(FileHandle& file, const std::string& path, FileMode mode, const char* what,
                       const char* notRegular = nullptr);

// Reads up to size bytes at the file's position; 0 at the end of the file.
Outcome<std::size_t> readSome(const FileHandle& file, std::uint8_t* buffer, std::size_t size, const char* what,
                              const std::string& path);

// Writes all of data at the file's position; a write that takes nothing counts as a full disk.
Status writeAll(const FileHandle& file, const std::uint8_t* data, std::size_t size, const char* what,
                const std::string& path);

// The file's size as the system tells it now.
Outcome<std::uint64_t> sizeOf(const FileHandle& file, const char* what, const std::string& path);

// Moves the file's position to offset.
Status seekTo(const FileHandle& file, std::uint64_t offset, const char* what, const std::string& path);

// Cuts the file off at length; the file's position moves there too.
Status cutAt(const FileHandle& file, std::uint64_t length, const char* what, const std::string& path);

// Closes the file now; false, with the system's error left for systemFailure, when the system
// reports that written data may be lost.
bool closeFile(FileHandle& file);

}  // namespace os
