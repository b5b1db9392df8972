// The operating-system layer on Windows: GBK paths go to the W functions through code page 936.
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <cstdio>

#include "core/text/gbk_text.h"
#include "core/text/gbk_text_win32.h"
#include "core/os/os.h"
#include "core/os/system_error.h"

namespace os {

namespace {

Failure unnamable(const std::string& path) {
  return Failure{"the name cannot be written in this system's character set", path, 0};
}

}  // namespace

bool entryExists(const std::string& path) {
  std::wstring wide;
  return gbk::gbkToWide(path, wide) && !wide.empty() && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool isDirectory(const std::string& path) {
  std::wstring wide;
  if (!gbk::gbkToWide(path, wide) || wide.empty()) return false;
  DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool deleteFile(const std::string& path) {
  std::wstring wide;
  return gbk::gbkToWide(path, wide) && !wide.empty() && DeleteFileW(wide.c_str());
}

Outcome<std::uint64_t> fileSize(const std::string& path) {
  std::wstring wide;
  if (!gbk::gbkToWide(path, wide)) return unnamable(path);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (wide.empty() || !GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
    return systemFailure("cannot find the file's size", path);
  }
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return Failure{"cannot find the file's size (a folder)", path, 0};
  return (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

Status replaceFile(const std::string& from, const std::string& to) {
  std::wstring wideFrom, wideTo;
  if (!gbk::gbkToWide(from, wideFrom) || wideFrom.empty()) return unnamable(from);
  if (!gbk::gbkToWide(to, wideTo) || wideTo.empty()) return unnamable(to);
  DWORD attributes = GetFileAttributesW(wideTo.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
    return Failure{"cannot replace the file (not a regular file)", to, 0};
  }
  if (!MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return systemFailure("cannot put the new file in place", to);
  }
  return {};
}

Outcome<std::string> absolutePath(const std::string& path) {
  std::wstring wide;
  if (!gbk::gbkToWide(path, wide) || wide.empty()) return unnamable(path);
  DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (n == 0) return systemFailure("cannot resolve the path", path);
  std::wstring full(n, L'\0');
  n = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
  if (n == 0 || n >= full.size()) return systemFailure("cannot resolve the path", path);
  full.resize(n);
  std::string out;
  if (!gbk::wideToGbk(full, out)) return unnamable(path);
  return out;
}

std::string tempFolder() {
  wchar_t buffer[MAX_PATH + 2];
  DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  std::string folder;
  if (n == 0 || n > MAX_PATH + 1 || !gbk::wideToGbk(std::wstring_view(buffer, n), folder)) folder = "C:\\Windows\\Temp";
  return gbk::withTrailingBackslash(folder);
}

std::uint32_t tickCount() { return GetTickCount(); }

std::string programFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::string();
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  std::string path;
  if (!gbk::wideToGbk(buffer, path)) return std::string();
  return gbk::folderOf(path);
}

void trimWorkingSet() { EmptyWorkingSet(GetCurrentProcess()); }

bool programArguments(int, char**, std::vector<std::string>& args) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return false;
  std::vector<std::string> result;
  bool ok = true;
  for (int i = 1; i < count && ok; ++i) {
    std::string text;
    ok = gbk::wideToGbk(wide[i], text);
    result.push_back(std::move(text));
  }
  LocalFree(wide);
  if (ok) args = std::move(result);
  return ok;
}

bool internalPath(const std::string& typed, std::string& path) {
  path = gbk::replaceChar(typed, '/', '\\');
  return true;
}

void printText(bool toStdErr, const std::string& text) {
  HANDLE out = GetStdHandle(toStdErr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  std::wstring wide;
  if (GetConsoleMode(out, &mode) && gbk::messageToWide(text, wide)) {
    DWORD written = 0;
    WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  std::string utf8;
  if (!gbk::messageToUtf8(text, utf8)) utf8 = text;
  std::FILE* stream = toStdErr ? stderr : stdout;
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
  std::fflush(stream);
}

bool stdErrIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

bool environmentVariable(const std::string& name, std::string& value) {
  std::wstring wideName = gbk::wideOrEmpty(name);
  DWORD length = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (wideName.empty() || length == 0) return false;
  std::wstring text(length, L'\0');
  length = GetEnvironmentVariableW(wideName.c_str(), text.data(), length);
  text.resize(length);
  return gbk::wideToGbk(text, value);
}

}  // namespace os
