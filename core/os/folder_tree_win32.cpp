// Folder trees on Windows: CreateDirectoryW and CREATE_NEW for new names, reparse points removed and
// never entered, and lock files that the system deletes when their owner ends.
#include <windows.h>

#include "core/os/folder_tree.h"
#include "core/os/system_error.h"
#include "core/os/win32_handle.h"
#include "core/text/gbk_text_win32.h"

namespace folder_tree {
namespace {

Failure unnamable(const std::string& path) { return Failure{"the path cannot be named on this system", path, 0}; }

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack.
constexpr int kErrorDiskQuotaExceeded = 1295;

bool isGone(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

void collectLeftovers(const std::string& path, const std::wstring& wide, std::vector<std::string>& left) {
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (!isGone(GetLastError())) left.push_back(path);
    return;
  }
  // A read-only file cannot be deleted until the attribute is gone.
  if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
  const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
  if (folder && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((wide + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        std::string child;
        if (!gbk::wideToGbk(name, child)) child = "?";
        collectLeftovers(path + "\\" + child, wide + L"\\" + name, left);
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
  }
  // A junction is removed as the folder entry it is, which leaves its target alone.
  BOOL removed = folder ? RemoveDirectoryW(wide.c_str()) : DeleteFileW(wide.c_str());
  if (!removed && !isGone(GetLastError())) left.push_back(path);
}

}  // namespace

bool isNameTaken(const Failure& failure) {
  return failure.systemError == ERROR_FILE_EXISTS || failure.systemError == ERROR_ALREADY_EXISTS;
}

bool isDiskFull(const Failure& failure) {
  return failure.systemError == ERROR_DISK_FULL || failure.systemError == ERROR_HANDLE_DISK_FULL ||
         failure.systemError == kErrorDiskQuotaExceeded;
}

Status createFolder(const std::string& path) {
  std::wstring wide = gbk::wideOrEmpty(path);
  if (wide.empty()) return unnamable(path);
  if (!CreateDirectoryW(wide.c_str(), nullptr)) return os::systemFailure("cannot create the folder", path);
  return Status();
}

Status ensureFolder(const std::string& path) {
  std::wstring wide = gbk::wideOrEmpty(path);
  if (wide.empty()) return unnamable(path);
  if (CreateDirectoryW(wide.c_str(), nullptr)) return Status();
  Failure failure = os::systemFailure("cannot create the folder", path);
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (isNameTaken(failure) && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
      !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return Status();
  }
  return failure;
}

NewFile::~NewFile() { win32::UniqueFile owner(handleOf(handle_)); }

Status NewFile::create(const std::string& path) {
  path_ = path;
  std::wstring wide = gbk::wideOrEmpty(path);
  if (wide.empty()) return unnamable(path);
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return os::systemFailure("cannot create the file", path);
  handle_ = reinterpret_cast<std::intptr_t>(file);
  return Status();
}

Status NewFile::write(const std::uint8_t* data, std::size_t size) {
  // WriteFile counts in 32 bits.
  constexpr std::size_t kMaxPiece = 1u << 30;
  while (size > 0) {
    DWORD written = 0;
    DWORD piece = static_cast<DWORD>(size < kMaxPiece ? size : kMaxPiece);
    if (!WriteFile(handleOf(handle_), data, piece, &written, nullptr) || written == 0) {
      return os::systemFailure("cannot write the file", path_);
    }
    data += written;
    size -= written;
  }
  return Status();
}

Status NewFile::close() {
  HANDLE file = handleOf(handle_);
  handle_ = -1;
  if (!CloseHandle(file)) return os::systemFailure("cannot finish writing the file", path_);
  return Status();
}

std::vector<std::string> removeTree(const std::string& path) {
  std::vector<std::string> left;
  std::wstring wide = gbk::wideOrEmpty(path);
  if (wide.empty()) return {path};
  collectLeftovers(path, wide, left);
  return left;
}

void removeAtRestart(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    std::wstring wide = gbk::wideOrEmpty(path);
    if (!wide.empty()) MoveFileExW(wide.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  }
}

Status HeldLock::create(const std::string& path) {
  release();
  std::wstring wide = gbk::wideOrEmpty(path);
  if (wide.empty()) return unnamable(path);
  // Shared with nobody, so nobody can delete it while it is held; deleted by the system with the
  // last handle, which the system closes even when the owner crashes.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return os::systemFailure("cannot create the lock file", path);
  path_ = path;
  handle_ = reinterpret_cast<std::intptr_t>(file);
  return Status();
}

void HeldLock::release() {
  if (handle_ == -1) return;
  CloseHandle(handleOf(handle_));
  handle_ = -1;
}

bool lockAbandoned(const std::string& path) {
  std::wstring wide = gbk::wideOrEmpty(path);
  if (wide.empty()) return false;
  if (DeleteFileW(wide.c_str())) return true;
  // A held lock refuses deletion (a sharing violation); a missing one was never there or is gone.
  return isGone(GetLastError());
}

}  // namespace folder_tree
