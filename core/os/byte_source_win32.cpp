// File byte sources on Windows: CreateFileW on a disk file and ReadFile at an offset.
#include <windows.h>

#include <algorithm>

#include "core/os/byte_source.h"
#include "core/os/system_error.h"
#include "core/os/win32_handle.h"
#include "core/text/gbk_text_win32.h"

namespace {

// Largest piece handed to one ReadFile call, whose count is 32-bit.
constexpr std::size_t kMaxReadPiece = 1u << 30;

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

constexpr const char* kNotRegular = "not a regular file (a folder, a pipe or a device)";

}  // namespace

FileByteSource::~FileByteSource() { close(); }

void FileByteSource::close() {
  win32::UniqueFile owner(handleOf(handle_));
  handle_ = -1;
  size_ = 0;
}

Status FileByteSource::open(const std::string& path) {
  close();
  path_ = path;
  std::wstring wide = gbk::wideOrEmpty(path);
  if (wide.empty()) return Failure{"the path cannot be named on this system", path, 0};
  // Sharing for reading only: nobody may change the file while its parts are read.
  win32::UniqueFile file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    Failure failure = os::systemFailure("cannot open the file for reading", path);
    // A folder cannot be opened this way at all (access denied); say what it is instead.
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return Failure{kNotRegular, path, 0};
    }
    return failure;
  }
  // Pipes and character devices answer with another type; only a disk file has a size to read within.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return Failure{kNotRegular, path, 0};
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return os::systemFailure("cannot read the file's size", path);
  size_ = static_cast<std::uint64_t>(size.QuadPart);
  handle_ = reinterpret_cast<std::intptr_t>(file.release());
  return Status();
}

Status FileByteSource::fetch(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const {
  while (count > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD n = 0;
    if (!ReadFile(handleOf(handle_), buffer, static_cast<DWORD>(std::min(count, kMaxReadPiece)), &n, &at)) {
      if (GetLastError() != ERROR_HANDLE_EOF) return os::systemFailure("cannot read the file", path_);
      n = 0;
    }
    // The size was taken at opening; a file cut shorter since ends early.
    if (n == 0) return Failure{"the file ended early (it shrank while being read)", path_, 0};
    buffer += n;
    offset += n;
    count -= n;
  }
  return Status();
}
