// The operating-system layer on Linux: GBK paths with backslashes become UTF-8 paths with slashes.
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/text/gbk_text.h"
#include "core/os/os.h"
#include "core/os/os_posix_path.h"
#include "core/os/system_error.h"

namespace os {

namespace {

Failure unnamable(const std::string& path) {
  return Failure{"the name cannot be written in this system's character set", path, 0};
}

}  // namespace

bool nativePath(const std::string& path, std::string& native) {
  std::string utf8;
  if (!gbk::gbkToUtf8(gbk::replaceChar(path, '\\', '/'), utf8)) return false;
  native = std::move(utf8);
  return true;
}

bool pathFromNative(const std::string& native, std::string& path) {
  // A Linux name may hold a backslash, which the program's paths cannot tell from a separator.
  if (native.find('\\') != std::string::npos) return false;
  std::string text;
  if (!gbk::utf8ToGbk(native, text)) return false;
  path = gbk::replaceChar(text, '/', '\\');
  return true;
}

bool entryExists(const std::string& path) {
  std::string native;
  struct stat st {};
  return nativePath(path, native) && !native.empty() && ::stat(native.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path) {
  std::string native;
  struct stat st {};
  return nativePath(path, native) && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool deleteFile(const std::string& path) {
  std::string native;
  return nativePath(path, native) && ::unlink(native.c_str()) == 0;
}

Outcome<std::uint64_t> fileSize(const std::string& path) {
  std::string native;
  if (!nativePath(path, native)) return unnamable(path);
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return systemFailure("cannot find the file's size", path);
  if (!S_ISREG(st.st_mode)) return Failure{"cannot find the file's size (not a regular file)", path, 0};
  return static_cast<std::uint64_t>(st.st_size);
}

Status replaceFile(const std::string& from, const std::string& to) {
  std::string nativeFrom, nativeTo;
  if (!nativePath(from, nativeFrom)) return unnamable(from);
  if (!nativePath(to, nativeTo)) return unnamable(to);
  // A link in the way is replaced like a file when it leads to a regular file; a link that leads
  // nowhere or round in a loop is refused like anything else that is no regular file.
  struct stat st {};
  bool present = ::lstat(nativeTo.c_str(), &st) == 0;
  if (present && S_ISLNK(st.st_mode) && ::stat(nativeTo.c_str(), &st) != 0) {
    return systemFailure("cannot replace the file (a link that leads to no file)", to);
  }
  if (present && !S_ISREG(st.st_mode)) return Failure{"cannot replace the file (not a regular file)", to, 0};
  if (::rename(nativeFrom.c_str(), nativeTo.c_str()) != 0) return systemFailure("cannot put the new file in place", to);
  return {};
}

Outcome<std::string> absolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '\\') return path;
  std::vector<char> buffer(4096);
  while (!::getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return systemFailure("cannot find the working folder", std::string());
    buffer.resize(buffer.size() * 2);
  }
  std::string folder;
  if (!pathFromNative(buffer.data(), folder)) {
    return Failure{"the working folder's name cannot be written in the GBK character set", std::string(), 0};
  }
  return gbk::withTrailingBackslash(folder) + path;
}

std::string tempFolder() {
  const char* dir = std::getenv("TMPDIR");
  std::string folder;
  if (!dir || !*dir || !pathFromNative(dir, folder)) folder = "\\tmp";
  return gbk::withTrailingBackslash(folder);
}

std::uint32_t tickCount() {
  struct timespec ts {};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u);
}

std::string programFolder() {
  char buffer[4096];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return std::string();
  std::string path;
  if (!pathFromNative(std::string(buffer, static_cast<std::size_t>(n)), path)) return std::string();
  return gbk::folderOf(path);
}

void trimWorkingSet() {}

bool programArguments(int argc, char** argv, std::vector<std::string>& args) {
  std::vector<std::string> result;
  for (int i = 1; i < argc; ++i) {
    std::string text;
    if (!gbk::utf8ToGbk(argv[i], text)) return false;
    result.push_back(std::move(text));
  }
  args = std::move(result);
  return true;
}

bool internalPath(const std::string& typed, std::string& path) {
  if (gbk::lastBackslash(typed) != gbk::npos) return false;
  path = gbk::replaceChar(typed, '/', '\\');
  return true;
}

void printText(bool toStdErr, const std::string& text) {
  std::string utf8;
  if (!gbk::messageToUtf8(text, utf8)) utf8 = text;
  std::fputs(utf8.c_str(), toStdErr ? stderr : stdout);
}

bool stdErrIsTerminal() { return ::isatty(2) == 1; }

bool environmentVariable(const std::string& name, std::string& value) {
  const char* text = std::getenv(name.c_str());
  return text && gbk::utf8ToGbk(text, value);
}

}  // namespace os
