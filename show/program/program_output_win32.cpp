// The show program's messages on standard error.
#include "show/program/program_output_win32.h"

#include <windows.h>

#include "core/text/gbk_text_win32.h"

namespace show::program {
namespace {

// A GUI program started from a console has no standard error of its own on Windows: it borrows
// the console of the program that started it. Under Wine the terminal's handle is inherited.
HANDLE errorHandle() {
  HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  if (handle && handle != INVALID_HANDLE_VALUE) return handle;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return nullptr;
  handle = GetStdHandle(STD_ERROR_HANDLE);
  return handle && handle != INVALID_HANDLE_VALUE ? handle : nullptr;
}

}  // namespace

void sayError(const std::string& line) {
  HANDLE handle = errorHandle();
  if (!handle) return;
  std::wstring wide;
  if (!gbk::messageToWide(line + "\r\n", wide)) return;
  DWORD mode = 0, written = 0;
  if (GetConsoleMode(handle, &mode)) {
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  // A pipe or a file gets UTF-8, as a terminal reading it expects.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
  WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

std::string describe(const Failure& failure) {
  std::string text = failure.what;
  if (!failure.path.empty()) text += ": " + failure.path;
  if (failure.systemError != 0) text += " (" + std::to_string(failure.systemError) + ")";
  return text;
}

}  // namespace show::program
