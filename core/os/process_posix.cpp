// Processes on Linux: the join is a streaming concatenation; the folder opens through xdg-open.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "core/text/gbk_text.h"
#include "core/os/os_posix_path.h"
#include "core/os/process.h"
#include "core/os/system_error.h"

extern char** environ;

namespace process {
namespace {

constexpr std::size_t kCopyPiece = 1 << 20;

// A descriptor closed when the scope ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

Status writeAll(int fd, const char* data, std::size_t size, const std::string& path) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return os::systemFailure("cannot write the joined output", path);
    if (n == 0) return Failure{"cannot write the joined output", path, ENOSPC};
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return {};
}

Status appendFile(int out, const std::string& output, const std::string& path, std::vector<char>& buffer,
                  const std::function<bool()>& proceed) {
  Outcome<int> opened = os::openRegularFile(path, O_RDONLY, "cannot read a part of the join");
  if (!opened) return opened.failure();
  Descriptor in{*opened};
  for (;;) {
    if (proceed && !proceed()) return Failure{"the join was stopped", output, 0};
    ssize_t n = ::read(in.fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return os::systemFailure("cannot read a part of the join", path);
    if (n == 0) return {};
    if (Status written = writeAll(out, buffer.data(), static_cast<std::size_t>(n), output); !written) return written;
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
  Outcome<int> opened = os::openRegularFile(output, O_WRONLY, "cannot write the joined output");
  if (!opened) return opened.failure();
  Descriptor out{*opened};
  if (::ftruncate(out.fd, 0) != 0) return os::systemFailure("cannot write the joined output", output);
  std::vector<char> buffer(kCopyPiece);
  for (const std::string& part : parts) {
    if (Status appended = appendFile(out.fd, output, part, buffer, proceed); !appended) return appended;
  }
  // The output is a program: whoever may read it may run it, as the read bits from the umask say.
  struct stat st {};
  if (::fstat(out.fd, &st) == 0) ::fchmod(out.fd, (st.st_mode & 07777) | ((st.st_mode & 0444) >> 2));
  // On the disk before it replaces anything, so that a crash cannot leave an empty output in its place.
  if (::fsync(out.fd) != 0) return os::systemFailure("cannot write the joined output", output);
  int fd = std::exchange(out.fd, -1);
  if (::close(fd) != 0) return os::systemFailure("cannot write the joined output", output);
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
