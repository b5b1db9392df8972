// The archive's files and folders on Windows, through the W functions and code page 936.
#include <windows.h>

#include "core/os/archive_fs.h"
#include "core/os/file_handle_win32.h"
#include "core/os/system_error.h"
#include "core/text/gbk_text_win32.h"
#include "core/os/win32_handle.h"

namespace archive_fs {
namespace {

// FILETIME counts 100-nanosecond ticks since 1601-01-01 UTC.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;
// One tick before 1970 gives since1970 = -1 and returns -1, where plain division, which rounds
// toward zero, would give 0.
std::int64_t secondsOf(const FILETIME& time) {
  std::int64_t ticks = static_cast<std::int64_t>((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  std::int64_t since1970 = ticks - kTicksFrom1601To1970;
  // Rounded down, so that a moment before 1970 does not move forward to a later second.
  return since1970 >= 0 ? since1970 / kTicksPerSecond : -((-since1970 + kTicksPerSecond - 1) / kTicksPerSecond);
}

// The file attributes keep only the four MS-DOS bits an archive entry records; FILE_ATTRIBUTE_NORMAL
// (0x80) and the like are no MS-DOS attributes.
std::uint8_t dosAttributesOf(DWORD attributes) {
  return static_cast<std::uint8_t>(attributes & (kDosReadOnly | kDosHidden | kDosSystem | kDosArchive));
}

// One call returns the volume, the file index, the size, the attributes and all three times, so
// facts and the identity checks share it.
bool identityOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
  return GetFileInformationByHandle(handle, &info) != 0;
}

// Two names for one file, such as hard links, compare equal, since the volume serial and the
// 64-bit index belong to the file and not to the name.
bool sameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

Status InputFile::facts(FileFacts& out) const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!identityOf(os::nativeFile(file_), info)) return os::systemFailure("cannot read the file's attributes", path_);
  // The 64-bit size is put together from its high and low 32-bit halves.
  out.size = (std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  out.dosAttributes = dosAttributesOf(info.dwFileAttributes);
  out.modified = secondsOf(info.ftLastWriteTime);
  out.accessed = secondsOf(info.ftLastAccessTime);
  out.created = secondsOf(info.ftCreationTime);
  return {};
}

bool OutputFile::isSameFile(const InputFile& in) const {
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  return identityOf(os::nativeFile(file_), a) && identityOf(os::nativeFile(in.file_), b) && sameIdentity(a, b);
}

Status listFolder(const std::string& folder, std::vector<ListedEntry>& out) {
  out.clear();
  // An empty result, whether from an empty folder name or one that cannot be converted, is
  // reported as a path that is not found.
  std::wstring pattern = gbk::wideOrEmpty(folder);
  if (pattern.empty()) return Failure{"cannot list the folder", folder, ERROR_PATH_NOT_FOUND};
  // A backslash is added only when missing, so "C:\" becomes "C:\*" and "C:\dir" becomes
  // "C:\dir\*".
  if (pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW data{};
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                 FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return {};  // a drive's empty root
    return os::systemFailure("cannot list the folder", folder);
  }
  DWORD listingError = 0;
  // The entry found by FindFirstFileExW is handled before FindNextFileW asks for the next one;
  // entries keep the order the system returns.
  for (;;) {
    std::wstring_view name = data.cFileName;
    if (name != L"." && name != L"..") {
      ListedEntry entry;
      entry.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
      // nameOk holds only for names that fit GBK; other names get a GB18030 form for messages, or
      // "?" when even that fails.
      entry.nameOk = gbk::wideToGbk(name, entry.name);
      if (!entry.nameOk && !gbk::wideToGb18030(name, entry.name)) entry.name = "?";
      out.push_back(std::move(entry));
    }
    if (!FindNextFileW(find, &data)) {
      // ERROR_NO_MORE_FILES is the normal end of the listing; any other error is kept, and the
      // entries gathered so far stay in out.
      if (GetLastError() != ERROR_NO_MORE_FILES) listingError = GetLastError();
      break;
    }
  }
  FindClose(find);
  if (listingError != 0) return Failure{"cannot list the folder", folder, static_cast<int>(listingError)};
  return {};
}

bool sameExistingFile(const std::string& a, const std::string& b) {
  // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened as well, so two names for one folder
  // compare equal.
  auto openForIdentity = [](const std::string& path) {
    std::wstring wide = gbk::wideOrEmpty(path);
    // A name that cannot be converted gives an invalid owner, so the comparison is false.
    if (wide.empty()) return win32::UniqueFile();
    // No access rights and full sharing: this only asks the file system who the file is.
    return win32::UniqueFile(CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  };
  // Both files stay open until the comparison ends; a failure to open either one makes the result
  // false.
  win32::UniqueFile fa = openForIdentity(a), fb = openForIdentity(b);
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  return fa.valid() && fb.valid() && identityOf(fa.get(), ia) && identityOf(fb.get(), ib) && sameIdentity(ia, ib);
}

bool localTime(std::int64_t seconds, CivilTime& out) {
  // The accepted range keeps the tick count from going below 0, which is 1601-01-01 UTC, and keeps
  // seconds * kTicksPerSecond + kTicksFrom1601To1970 from overflowing.
  if (seconds < -kTicksFrom1601To1970 / kTicksPerSecond || seconds > (INT64_MAX - kTicksFrom1601To1970) / kTicksPerSecond) {
    return false;
  }
  std::uint64_t ticks = static_cast<std::uint64_t>(seconds * kTicksPerSecond + kTicksFrom1601To1970);
  FILETIME utc{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  FILETIME local{};
  SYSTEMTIME st{};
  // The UTC time is moved to local time and then split into calendar fields; either step failing
  // returns false.
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st)) return false;
  out = {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond};
  return true;
}

std::int64_t now() {
  FILETIME time{};
  GetSystemTimeAsFileTime(&time);
  // Gives the same rounded-down seconds since 1970 that secondsOf gives for file times.
  return secondsOf(time);
}

}  // namespace archive_fs
