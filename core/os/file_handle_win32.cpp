// Open files on Windows: CreateFileW on disk files only, through code page 936.
#include <windows.h>

#include <algorithm>

#include "core/os/file_handle.h"
#include "core/os/file_handle_win32.h"
#include "core/os/system_error.h"
#include "core/text/gbk_text_win32.h"

namespace os {
namespace {

// Largest piece handed to one ReadFile or WriteFile call, whose counts are 32-bit.
constexpr std::size_t kMaxIoPiece = 1u << 30;

struct OpenFlags {
  DWORD access;
  DWORD share;
  DWORD disposition;
  DWORD attributes;
};

OpenFlags flagsFor(FileMode mode) {
  switch (mode) {
    // Sharing for reading only: a file another program writes to is refused
    // (ERROR_SHARING_VIOLATION), and nobody may start writing to it while it is read.
    case FileMode::kRead:
      return {GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN};
    // Opened without cutting, so that nothing is cut before it is known to be a disk file.
    case FileMode::kWrite:
      return {GENERIC_WRITE, 0, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL};
    case FileMode::kWriteExisting:
      return {GENERIC_WRITE, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL};
    case FileMode::kCreateNew:
      return {GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL};
    // Shared with nobody, so nobody can delete it while it is held; the system deletes it with the
    // last handle, which it closes even when the owner crashes.
    case FileMode::kLock:
      return {GENERIC_READ | GENERIC_WRITE | DELETE, 0, CREATE_NEW,
              FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE};
  }
  return {GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL};
}

Failure notRegularFailure(const char* what, const char* notRegular, const std::string& path, bool folder) {
  if (notRegular) return Failure{notRegular, path, 0};
  return Failure{std::string(what) + (folder ? " (a folder)" : " (not a regular file)"), path, 0};
}

bool isFolder(const std::wstring& wide) {
  DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

void FileTraits::close(Handle h) { CloseHandle(reinterpret_cast<HANDLE>(h)); }

Outcome<FileHandle> openRegularFile(const std::string& path, FileMode mode, const char* what,
                                    const char* notRegular) {
  std::wstring wide;
  if (!gbk::gbkToWide(path, wide)) {
    return Failure{"the name cannot be written in this system's character set", path, 0};
  }
  if (wide.empty()) return Failure{what, path, ERROR_FILE_NOT_FOUND};
  const OpenFlags how = flagsFor(mode);
  HANDLE opened = CreateFileW(wide.c_str(), how.access, how.share, nullptr, how.disposition, how.attributes, nullptr);
  if (opened == INVALID_HANDLE_VALUE) {
    Failure failure = systemFailure(what, path);
    // A folder cannot be opened this way at all (access denied); say what it is instead.
    if (isFolder(wide)) return notRegularFailure(what, notRegular, path, true);
    return failure;
  }
  FileHandle file(reinterpret_cast<std::intptr_t>(opened));
  // Pipes and character devices answer with another type; only a disk file is a regular file.
  if (GetFileType(opened) != FILE_TYPE_DISK) return notRegularFailure(what, notRegular, path, false);
  return file;
}

Outcome<std::size_t> readSome(const FileHandle& file, std::uint8_t* buffer, std::size_t size, const char* what,
                              const std::string& path) {
  DWORD n = 0;
  if (!ReadFile(nativeFile(file), buffer, static_cast<DWORD>(std::min(size, kMaxIoPiece)), &n, nullptr)) {
    return systemFailure(what, path);
  }
  return static_cast<std::size_t>(n);
}

Status writeAll(const FileHandle& file, const std::uint8_t* data, std::size_t size, const char* what,
                const std::string& path) {
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(nativeFile(file), data, static_cast<DWORD>(std::min(size, kMaxIoPiece)), &written, nullptr)) {
      return systemFailure(what, path);
    }
    if (written == 0) return Failure{what, path, ERROR_DISK_FULL};
    data += written;
    size -= written;
  }
  return {};
}

Outcome<std::uint64_t> sizeOf(const FileHandle& file, const char* what, const std::string& path) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(nativeFile(file), &size)) return systemFailure(what, path);
  return static_cast<std::uint64_t>(size.QuadPart);
}

Status seekTo(const FileHandle& file, std::uint64_t offset, const char* what, const std::string& path) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(nativeFile(file), to, nullptr, FILE_BEGIN)) return systemFailure(what, path);
  return {};
}

Status cutAt(const FileHandle& file, std::uint64_t length, const char* what, const std::string& path) {
  if (Status moved = seekTo(file, length, what, path); !moved) return moved;
  if (!SetEndOfFile(nativeFile(file))) return systemFailure(what, path);
  return {};
}

bool closeFile(FileHandle& file) { return CloseHandle(reinterpret_cast<HANDLE>(file.release())) != 0; }

}  // namespace os
