// Error codes on Windows: GetLastError and the system's message table.
#include <windows.h>

#include "core/os/system_error.h"
#include "core/text/gbk_text_win32.h"

namespace os {
namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr int kErrorDiskQuotaExceeded = 1295;

}  // namespace

int lastSystemError() { return static_cast<int>(GetLastError()); }

std::string systemErrorText(int code) {
  if (code == 0) return std::string();
  wchar_t buffer[512];
  // Language 0 lets the system pick the message language; the buffer holds 512 wide characters,
  // and a failed lookup returns length 0.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(code), 0, buffer, 512, nullptr);
  // System messages end in a line break and blanks; trimming them keeps the text tidy inside
  // describeFailure's parentheses.
  while (length > 0 && (buffer[length - 1] == L'\r' || buffer[length - 1] == L'\n' || buffer[length - 1] == L' ')) {
    --length;
  }
  std::string text;
  // A missing message, or one that cannot be converted, falls back to "error N", e.g. "error
  // 1295".
  if (length == 0 || !gbk::wideToGbk(std::wstring_view(buffer, length), text)) {
    return "error " + std::to_string(code);
  }
  return text;
}

Failure outOfMemory(std::string what, std::string path) {
  return Failure{std::move(what), std::move(path), ERROR_NOT_ENOUGH_MEMORY};
}

// Both codes count, since different calls report an existing name with either one.
bool isNameTaken(const Failure& failure) {
  return failure.systemError == ERROR_FILE_EXISTS || failure.systemError == ERROR_ALREADY_EXISTS;
}

bool isDiskFull(const Failure& failure) {
  return failure.systemError == ERROR_DISK_FULL || failure.systemError == ERROR_HANDLE_DISK_FULL ||
         failure.systemError == kErrorDiskQuotaExceeded;
}

// Windows paths are shown as given, backslashes kept.
std::string displayPath(const std::string& path) { return path; }

}  // namespace os
