// Failures as text.
#include "core/os/system_error.h"

namespace os {

Failure systemFailure(std::string what, std::string path) {
  // The code is read before anything else runs, because any later system call could overwrite the
  // last error.
  int code = lastSystemError();
  return Failure{std::move(what), std::move(path), code};
}

std::string describeFailure(const Failure& failure) {
  std::string text = failure.what;
  if (!failure.path.empty()) text += ": " + displayPath(failure.path);
  // Code 0 yields empty text, so "cannot write the file: p" gets no parenthesis.
  std::string system = systemErrorText(failure.systemError);
  if (!system.empty()) text += " (" + system + ")";
  return text;
}

}  // namespace os
