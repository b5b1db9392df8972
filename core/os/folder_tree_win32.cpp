// Folder trees on Windows: CreateDirectoryW and CREATE_NEW for new names, reparse points removed and
// never entered, and lock files that the system deletes when their owner ends.
#include <windows.h>

#include "core/os/folder_tree.h"
#include "core/os/system_error.h"
#include "core/text/gbk_text_win32.h"

namespace folder_tree {
namespace {

Failure unnamable(const std::string& path) { return Failure{"the path cannot be named on this system", path, 0}; }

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
  if (os::isNameTaken(failure) && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
      !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return Status();
  }
  return failure;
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

// The lock is deleted by the system with its last handle, so releasing it is closing it.
Status HeldLock::create(const std::string& path) {
  release();
  Outcome<os::FileHandle> made = os::openRegularFile(path, os::FileMode::kLock, "cannot create the lock file");
  if (!made) return made.failure();
  path_ = path;
  file_ = std::move(*made);
  return Status();
}

void HeldLock::release() { file_.reset(); }

bool lockAbandoned(const std::string& path) {
  std::wstring wide = gbk::wideOrEmpty(path);
  if (wide.empty()) return false;
  if (DeleteFileW(wide.c_str())) return true;
  // A held lock refuses deletion (a sharing violation); a missing one was never there or is gone.
  return isGone(GetLastError());
}

}  // namespace folder_tree
