// The archive's files and folders on Linux, where the system names are UTF-8 with slashes.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/os/archive_fs.h"
#include "core/text/gbk_text.h"
#include "core/os/file_handle_posix.h"
#include "core/os/os_posix_path.h"
#include "core/os/system_error.h"

namespace archive_fs {
namespace {

// Linux has no MS-DOS attributes. A regular file counts as not yet backed up (archive bit), as
// read-only when its owner may not write it, and never as hidden or system.
std::uint8_t dosAttributesOf(mode_t mode) {
  std::uint8_t bits = kDosArchive;
  if (!(mode & S_IWUSR)) bits |= kDosReadOnly;
  return bits;
}

// A name the program cannot hold, as a message can still show it: GB18030, or question marks for
// bytes that are not even UTF-8.
std::string displayNameOf(const std::string& native) {
  std::string shown;
  if (gbk::utf8ToGb18030(native, shown)) return shown;
  shown = native;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  }
  return shown;
}

}  // namespace

Status InputFile::facts(FileFacts& out) const {
  struct statx sx {};
  if (::statx(os::nativeFile(file_), "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
    return os::systemFailure("cannot read the file's attributes", path_);
  }
  out.size = sx.stx_size;
  out.dosAttributes = dosAttributesOf(sx.stx_mode);
  out.modified = sx.stx_mtime.tv_sec;
  out.accessed = sx.stx_atime.tv_sec;
  // Not every file system records when a file was born; its last write is the closest stand-in.
  out.created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : out.modified;
  return {};
}

bool OutputFile::isSameFile(const InputFile& in) const {
  struct stat a {}, b {};
  return ::fstat(os::nativeFile(file_), &a) == 0 && ::fstat(os::nativeFile(in.file_), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

Status listFolder(const std::string& folder, std::vector<ListedEntry>& out) {
  out.clear();
  std::string native;
  if (!os::nativePath(folder, native) || native.empty()) return Failure{"cannot list the folder", folder, ENOENT};
  DIR* dir = ::opendir(native.c_str());
  if (!dir) return os::systemFailure("cannot list the folder", folder);
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* d = ::readdir(dir)) {
    std::string name = d->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  int listingError = errno;
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    struct stat st {};
    // Links are followed, as a program that opens the name would. A name that is gone, or a link
    // to nothing, no longer exists as an entry; one that cannot be examined is listed as a file,
    // which then fails to open.
    if (::fstatat(::dirfd(dir), name.c_str(), &st, 0) != 0 && (errno == ENOENT || errno == ENOTDIR)) continue;
    ListedEntry entry;
    entry.folder = S_ISDIR(st.st_mode);
    entry.nameOk = os::pathFromNative(name, entry.name);
    if (!entry.nameOk) entry.name = displayNameOf(name);
    out.push_back(std::move(entry));
  }
  ::closedir(dir);
  if (listingError != 0) return Failure{"cannot list the folder", folder, listingError};
  return {};
}

bool sameExistingFile(const std::string& a, const std::string& b) {
  std::string nativeA, nativeB;
  struct stat sa {}, sb {};
  return os::nativePath(a, nativeA) && os::nativePath(b, nativeB) && !nativeA.empty() && !nativeB.empty() &&
         ::stat(nativeA.c_str(), &sa) == 0 && ::stat(nativeB.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

bool localTime(std::int64_t seconds, CivilTime& out) {
  time_t t = static_cast<time_t>(seconds);
  struct tm local {};
  if (!::localtime_r(&t, &local)) return false;
  out = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
  return true;
}

std::int64_t now() { return static_cast<std::int64_t>(::time(nullptr)); }

}  // namespace archive_fs
