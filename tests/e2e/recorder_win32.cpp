// A stand-in presentation program for the end-to-end runs, registered in the test prefix as the
// handler of .pptx and .ppt: it writes what it was given (the path, its size and crc-32, and the
// listing of its folder) to recorder.log beside itself, then acts as recorder-mode.txt says:
//   plain                     stays a moment and ends
//   hold-other NAME MS        leaves a helper holding the file NAME of the folder open for MS
//   hand-over MS              leaves a helper holding the presentation itself open for MS, and ends
// at once, as a program that hands its file to one already running does.
// The helper (recorder.exe --hold FILE MS) logs "held", then "intact: yes|no" (the folder still
// holds what it held at the start) and "released".
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring folderOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L'\\')); }

// Where the log and the mode file are: TERVALO_RECORDER_DIR when set (the recorder sealed as a
// playback module runs from the play folder, which goes when the play ends), else its own folder.
std::wstring ownFolder() {
  wchar_t named[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"TERVALO_RECORDER_DIR", named, MAX_PATH);
  if (length > 0 && length < MAX_PATH) return named;
  wchar_t buffer[MAX_PATH];
  GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return folderOf(buffer);
}

std::string utf8(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
  return out;
}

void log(const std::string& line) {
  HANDLE file = CreateFileW((ownFolder() + L"\\recorder.log").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

std::uint32_t crc32Of(const std::wstring& path, std::uint64_t& size) {
  std::uint32_t table[256];
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  std::uint32_t crc = 0xFFFFFFFFu;
  size = 0;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  unsigned char buffer[65536];
  DWORD n = 0;
  while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) {
    for (DWORD i = 0; i < n; ++i) crc = table[(crc ^ buffer[i]) & 0xFF] ^ (crc >> 8);
    size += n;
  }
  CloseHandle(file);
  return crc ^ 0xFFFFFFFFu;
}

// "dir: a/b" and "file: a/b/c.txt SIZE" lines of everything below folder, sorted.
void listInto(const std::wstring& folder, const std::wstring& relative, std::vector<std::string>& out) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    std::wstring rel = relative.empty() ? name : relative + L"/" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      out.push_back("dir: " + utf8(rel));
      listInto(folder + L"\\" + name, rel, out);
    } else {
      std::uint64_t size = (std::uint64_t(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
      out.push_back("file: " + utf8(rel) + " " + std::to_string(size));
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

std::vector<std::string> listing(const std::wstring& folder) {
  std::vector<std::string> out;
  listInto(folder, L"", out);
  std::sort(out.begin(), out.end());
  return out;
}

std::string readMode() {
  HANDLE file = CreateFileW((ownFolder() + L"\\recorder-mode.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "plain";
  char buffer[256] = {};
  DWORD n = 0;
  ReadFile(file, buffer, sizeof buffer - 1, &n, nullptr);
  CloseHandle(file);
  std::string mode(buffer, n);
  while (!mode.empty() && (mode.back() == '\n' || mode.back() == '\r')) mode.pop_back();
  return mode;
}

void startHelper(const std::wstring& file, const std::string& ms) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring line = L"\"" + std::wstring(self) + L"\" --hold \"" + file + L"\" " + std::wstring(ms.begin(), ms.end());
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
}

int hold(const std::wstring& file, int ms) {
  const std::vector<std::string> before = listing(folderOf(file));
  // Held as a presentation program holds its file: read, shared for reading only.
  HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  log(std::string(held == INVALID_HANDLE_VALUE ? "not held: " : "held: ") + utf8(file));
  Sleep(static_cast<DWORD>(ms));
  log(std::string("intact: ") + (listing(folderOf(file)) == before ? "yes" : "no"));
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  log("released");
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 4 && std::wstring(argv[1]) == L"--hold") return hold(argv[2], _wtoi(argv[3]));
  // As the presentation handler: the deck. As the playback module: the deck and the start slide.
  if (argc != 2 && argc != 3) {
    log("bad arguments: " + std::to_string(argc - 1));
    return 2;
  }
  const std::wstring path = argv[1];
  std::uint64_t size = 0;
  std::uint32_t crc = crc32Of(path, size);
  char crcText[16];
  std::snprintf(crcText, sizeof crcText, "%08x", crc);
  log("received: " + utf8(path));
  log(std::string("crc32: ") + crcText + " size: " + std::to_string(size));
  for (const std::string& line : listing(folderOf(path))) log(line);
  const std::string mode = readMode();
  log("mode: " + mode);
  if (mode.rfind("hold-other ", 0) == 0) {
    std::string rest = mode.substr(11);
    std::string name = rest.substr(0, rest.find(' '));
    startHelper(folderOf(path) + L"\\" + std::wstring(name.begin(), name.end()), rest.substr(rest.find(' ') + 1));
  } else if (mode.rfind("hand-over ", 0) == 0) {
    startHelper(path, mode.substr(10));
  } else {
    Sleep(1500);
  }
  log("done");
  return 0;
}
