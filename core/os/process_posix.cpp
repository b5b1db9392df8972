// Processes on Linux: the join is a streaming concatenation; the folder opens through xdg-open.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

#include "core/text/gbk_text.h"
#include "core/os/file_handle.h"
#include "core/os/file_handle_posix.h"
#include "core/os/os_posix_path.h"
#include "core/os/process.h"
#include "core/os/system_error.h"

extern char** environ;

namespace process {
namespace {

constexpr std::size_t kCopyPiece = 1 << 20;

Status appendFile(const os::FileHandle& out, const std::string& output, const std::string& path,
                  std::vector<std::uint8_t>& buffer, const std::function<bool()>& proceed) {
  Outcome<os::FileHandle> in = os::openRegularFile(path, os::FileMode::kRead, "cannot read a part of the join");
  if (!in) return in.failure();
  for (;;) {
    if (proceed && !proceed()) return Failure{"the join was stopped", output, 0};
    Outcome<std::size_t> n = os::readSome(*in, buffer.data(), buffer.size(), "cannot read a part of the join", path);
    if (!n) return n.failure();
    if (*n == 0) return {};
    if (Status written = os::writeAll(out, buffer.data(), *n, "cannot write the joined output", output); !written) {
      return written;
    }
  }
}

bool spawnDetached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // Reaped in the background so it leaves no zombie; the caller does not wait for it.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace

Status runJoin(const std::string&, const std::vector<std::string>& parts, const std::string& output,
               const std::function<bool()>& proceed) {
  Outcome<os::FileHandle> opened =
      os::openRegularFile(output, os::FileMode::kWriteExisting, "cannot write the joined output");
  if (!opened) return opened.failure();
  os::FileHandle& out = *opened;
  const int fd = os::nativeFile(out);
  if (::ftruncate(fd, 0) != 0) return os::systemFailure("cannot write the joined output", output);
  std::vector<std::uint8_t> buffer(kCopyPiece);
  for (const std::string& part : parts) {
    if (Status appended = appendFile(out, output, part, buffer, proceed); !appended) return appended;
  }
  // The output is a program: whoever may read it may run it, as the read bits from the umask say.
  struct stat st {};
  if (::fstat(fd, &st) == 0) ::fchmod(fd, (st.st_mode & 07777) | ((st.st_mode & 0444) >> 2));
  // On the disk before it replaces anything, so that a crash cannot leave an empty output in its place.
  if (::fsync(fd) != 0) return os::systemFailure("cannot write the joined output", output);
  if (!os::closeFile(out)) return os::systemFailure("cannot write the joined output", output);
  return {};
}

bool showInFolder(const std::string& path) {
  std::string native;
  return os::nativePath(gbk::folderOf(path), native) && spawnDetached({"xdg-open", native.empty() ? "/" : native});
}

bool startProgram(const std::string& path) {
  std::string native;
  return os::nativePath(path, native) && spawnDetached({native});
}

}  // namespace process
