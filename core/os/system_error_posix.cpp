// Error codes on Linux: errno and strerror.
#include <cerrno>
#include <cstring>

#include "core/os/system_error.h"
#include "core/text/gbk_text.h"

namespace os {

int lastSystemError() { return errno; }

std::string systemErrorText(int code) {
  if (code == 0) return std::string();
  char buffer[256];
  // The GNU variant returns its text, which may or may not be the buffer.
  const char* text = ::strerror_r(code, buffer, sizeof buffer);
  return text;
}

Failure outOfMemory(std::string what, std::string path) { return Failure{std::move(what), std::move(path), ENOMEM}; }

bool isNameTaken(const Failure& failure) { return failure.systemError == EEXIST; }

bool isDiskFull(const Failure& failure) { return failure.systemError == ENOSPC || failure.systemError == EDQUOT; }

std::string displayPath(const std::string& path) { return gbk::replaceChar(path, '\\', '/'); }

}  // namespace os
