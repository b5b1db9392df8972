// What the player's Windows parts share: its open file and look, messages, the password dialog,
// the standard window and the system behind playing.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "core/look/look_painter_win32.h"
#include "core/packfile/unpack.h"
#include "player/module_play.h"
#include "player/show_sequence.h"

namespace player {

// WM_DPICHANGED, which older headers lack: a window moved to a monitor of another scale.
inline constexpr UINT kDpiChangedMessage = 0x02E0;

// The packed file being played, its look, and where its presentation goes.
struct PlayerRun {
  const OpenedPackedFile* file = nullptr;
  const ByteSource* source = nullptr;  // the packed file itself, for its module part
  const PlayerAppearance* look = nullptr;
  const look::LookPicture* picture = nullptr;
  std::string folder;        // the play folder
  std::string presentation;  // the presentation's path in it
};

// A message box with the system's caption, owned by owner when there is one.
void showMessage(HWND owner, std::string_view text);

// Asks for the password until the right one is typed (true) or the user cancels (false).
bool askPassword(const PasswordLock& lock, const PlayerAppearance& look, const look::LookPicture& picture,
                 const std::string& title);

// Shows the standard window, extracts with its bar moving, plays on "播放", and returns when the
// window is closed or the show is over. False when the user saw a failure.
bool runStandardWindow(const PlayerRun& run);

// The system behind playing: COM automation, the shell, processes and files.
std::unique_ptr<PlaySystem> makeWindowsPlaySystem();

// Starts the playback module and waits for it, dispatching this thread's messages meanwhile.
std::unique_ptr<ModuleRunner> makeWindowsModuleRunner();

// Plays the extracted presentation: through the module when the file carries one, else (or when
// the module cannot open it) through a presentation program or the shell.
PlayResult playExtracted(const PlayerRun& run);

// Waits up to milliseconds (INFINITE: without end) for handle (null: none) while dispatching this
// thread's messages, as a thread with windows or COM objects must.
void waitDispatching(HANDLE handle, DWORD milliseconds);

// The DPI of the monitor a window is on; the system's before there is a window (null).
int windowDpi(HWND hwnd);

// While it lives, drawing in 96-DPI layout pixels onto dc lands at the screen's DPI.
class LayoutScale {
 public:
  LayoutScale(HDC dc, int screenDpi);
  LayoutScale(const LayoutScale&) = delete;
  LayoutScale& operator=(const LayoutScale&) = delete;
  ~LayoutScale();

 private:
  HDC dc_;
  int oldMode_ = 0;
  bool active_ = false;
};

// A text of the program as the W functions take it.
std::wstring wide(std::string_view gbkText);

// The window procedure of a class whose windows belong to an object of type T, passed as the
// creation parameter: T::attach(HWND) learns its window, T::handle answers every message.
template <class T>
LRESULT CALLBACK forwardToOwner(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* owner = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    owner->attach(hwnd);
  }
  auto* owner = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return owner ? owner->handle(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

// Registers a window class of the player with an arrow cursor and no background of its own.
void registerWindowClass(const wchar_t* name, WNDPROC procedure);

// The top-left corner that centres a window of this size on the primary work area.
POINT centredOnWorkArea(int width, int height);

}  // namespace player
