// File byte sources on Windows: ReadFile at an offset.
#include <windows.h>

#include <algorithm>

#include "core/os/byte_source.h"
#include "core/os/file_handle_win32.h"
#include "core/os/system_error.h"

namespace {

// Largest piece handed to one ReadFile call, whose count is 32-bit.
constexpr std::size_t kMaxReadPiece = 1u << 30;

}  // namespace

Status FileByteSource::fetch(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const {
  while (count > 0) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD n = 0;
    if (!ReadFile(os::nativeFile(file_), buffer, static_cast<DWORD>(std::min(count, kMaxReadPiece)), &n, &at)) {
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
