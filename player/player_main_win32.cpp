// The player's entry: opens its own file, checks the password, makes its play folder, then shows
// the standard window or plays at once, and removes the folder at the end.
#include <windows.h>
#include <objbase.h>

#include "core/base/message_box.h"
#include "core/os/byte_source.h"
#include "core/os/os.h"
#include "core/text/gbk_text.h"
#include "core/text/gbk_text_win32.h"
#include "player/play_folder.h"
#include "player/read_ahead_source.h"
#include "player/player_messages.h"
#include "player/player_texts.h"
#include "player/player_win32.h"
#include "player/settings_look.h"

namespace player {

std::wstring wide(std::string_view gbkText) { return gbk::wideOrEmpty(gbkText); }

void showMessage(HWND owner, std::string_view text) {
  MessageBoxW(owner, wide(text).c_str(), wide(kDefaultCaption).c_str(),
              MB_OK | MB_ICONWARNING | (owner ? 0 : MB_TASKMODAL) | MB_SETFOREGROUND);
}

void registerWindowClass(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

POINT centredOnWorkArea(int width, int height) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return POINT{work.left + (work.right - work.left - width) / 2, work.top + (work.bottom - work.top - height) / 2};
}

void waitDispatching(HANDLE handle, DWORD milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  for (;;) {
    DWORD left = INFINITE;
    if (milliseconds != INFINITE) {
      ULONGLONG now = GetTickCount64();
      if (now >= deadline) return;
      left = static_cast<DWORD>(deadline - now);
    }
    DWORD woke = MsgWaitForMultipleObjects(handle ? 1 : 0, handle ? &handle : nullptr, FALSE, left, QS_ALLINPUT);
    if (handle && woke == WAIT_OBJECT_0) return;
    if (woke == WAIT_FAILED) return;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

}  // namespace player

namespace {

// Removal of the play folder is retried this often, half a second apart, while the presentation
// program lets go of its files.
constexpr int kRemoveAttempts = 10;
constexpr DWORD kRemovePauseMs = 500;
// The window the packed file is read through.
constexpr std::size_t kReadAhead = 1024 * 1024;

// A path of the system as GBK text; the short form of a name GBK cannot hold, which is ASCII.
bool gbkPath(const std::wstring& path, std::string& out) {
  if (gbk::wideToGbk(path, out)) return true;
  wchar_t shortPath[MAX_PATH * 2];
  DWORD n = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH * 2);
  return n > 0 && n < MAX_PATH * 2 && gbk::wideToGbk(std::wstring_view(shortPath, n), out);
}

// The program's own file as the system names the process's image. A packed file started from a
// network share gets a UNC path here, which GetModuleFileNameW under Wine returns without its
// leading backslashes.
bool ownPath(std::string& out) {
  // The longest path the W functions take.
  constexpr DWORD kLongestPath = 32768;
  std::wstring buffer(kLongestPath, L'\0');
  DWORD n = kLongestPath;
  if (!QueryFullProcessImageNameW(GetCurrentProcess(), 0, buffer.data(), &n) || n == 0) return false;
  buffer.resize(n);
  return gbkPath(buffer, out);
}

std::string playerTempFolder() {
  wchar_t buffer[MAX_PATH + 2];
  DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
  std::string folder;
  if (n > 0 && n <= MAX_PATH + 1 && gbkPath(std::wstring(buffer, n), folder)) return gbk::withTrailingBackslash(folder);
  return os::tempFolder();
}

// The hidden interface: no window, the extraction and the show at once; failures still say so.
bool extractAndPlay(const player::PlayerRun& run) {
  std::string problem = extractionMessage(extractArchive(run.file->archive, run.folder, nullptr), run.folder);
  if (!problem.empty()) {
    player::showMessage(nullptr, problem);
    return false;
  }
  if (player::playExtracted(run) == PlayResult::kNoProgram) {
    player::showMessage(nullptr, player_text::kNoProgram);
    return false;
  }
  return true;
}

int play(const ByteSource& source, const OpenedPackedFile& file) {
  const SettingsFields& settings = file.parts.settings;
  PasswordLock lock = passwordLockOf(settings);
  if (!lock.readable || !presentationEntry(file) || modulePartOf(source, file.parts) == ModulePart::kDamaged) {
    player::showMessage(nullptr, player_text::kDamaged);
    return 1;
  }
  SettingsLook look(settings);
  look::LookPicture picture(settings.backPicture);
  if (lock.required && !player::askPassword(lock, look, picture, settings.title)) return 0;

  const std::string temp = playerTempFolder();
  sweepAbandonedPlayFolders(temp);
  PlayFolder folder;
  if (Status made = folder.create(temp, os::tickCount()); !made) {
    player::showMessage(nullptr, playFolderMessage(made.failure(), temp));
    return 1;
  }
  player::PlayerRun run;
  run.file = &file;
  run.source = &source;
  run.look = &look;
  run.picture = &picture;
  run.folder = folder.path();
  run.presentation = folder.path() + "\\" + settings.fileName;

  bool ok;
  if (settings.interfaceMode == 1) {
    ok = extractAndPlay(run);
  } else {
    ok = player::runStandardWindow(run);
  }
  folder.remove(kRemoveAttempts, [] { player::waitDispatching(nullptr, kRemovePauseMs); });
  return ok ? 0 : 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Pictures are decoded and presentation programs reached through COM, on this thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::string self;
  FileByteSource source;
  if (!ownPath(self) || !source.open(self)) {
    player::showMessage(nullptr, player_text::kDamaged);
    return 1;
  }
  // Only the end record, the directory, the headers and the settings are read here: the archive
  // stays in the file until it is extracted piece by piece, a window at a time.
  ReadAheadSource buffered(source, kReadAhead);
  Outcome<OpenedPackedFile> file = openPackedFile(buffered);
  if (!file) {
    player::showMessage(nullptr, player_text::kDamaged);
    return 1;
  }
  int status = play(source, *file);
  CoUninitialize();
  return status;
}
