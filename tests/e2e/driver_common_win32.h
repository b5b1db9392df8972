// What the end-to-end drivers share: checks, waiting, finding windows and controls, real clicks,
// typing and keys, the system's dialogs, dragging the window, the pages and the category strip.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace e2e {

inline int failures = 0;

inline void expect(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  std::fflush(stdout);
  if (!ok) ++failures;
}

template <class Condition>
bool waitFor(Condition condition, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 50) {
    if (condition()) return true;
    Sleep(50);
  }
  return condition();
}

// WM_GETTEXT itself: GetWindowText does not ask the controls of another process.
inline std::wstring textOf(HWND hwnd) {
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  if (hwnd) SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &copied);
  return text;
}

inline std::string utf8(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
  return out;
}

inline HWND findMainWindow() {
  HWND found = nullptr;
  waitFor([&] { return (found = FindWindowW(L"TervaloWindow", L"Tervalo")) != nullptr; }, 60000);
  return found;
}

// The main window, checked found and then visible as every journey starts; null when not found.
inline HWND shownMainWindow() {
  HWND main = findMainWindow();
  expect(main != nullptr, "main window found");
  if (!main) return nullptr;
  expect(waitFor([&] { return IsWindowVisible(main) != FALSE; }, 30000), "main window visible");
  return main;
}

// What a driver's main starts with: its arguments as UTF-16 (a path may hold Chinese characters,
// whatever the ANSI code page), the command among them, and the main window found and shown.
struct DriverStart {
  int argc = 0;
  LPWSTR* argv = nullptr;  // argv[0] is the driver itself
  std::wstring command;    // the first argument; empty when there is none
  HWND main = nullptr;     // null when the main window never came
};

inline DriverStart startDriver() {
  DriverStart start;
  start.argv = CommandLineToArgvW(GetCommandLineW(), &start.argc);
  if (start.argc >= 2) start.command = start.argv[1];
  start.main = shownMainWindow();
  return start;
}

// Prints "window at X,Y", the main window's place on the screen, for the scripts' screenshots.
inline void printWindowPlace(HWND main) {
  RECT window;
  GetWindowRect(main, &window);
  std::printf("window at %ld,%ld\n", window.left, window.top);
  std::fflush(stdout);
}

struct PreviewSearch {
  HWND owner;
  HWND found;
};

inline BOOL CALLBACK matchPreview(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<PreviewSearch*>(param);
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  if (wcscmp(cls, L"TervaloWindow") != 0 || GetWindow(hwnd, GW_OWNER) != search->owner) return TRUE;
  search->found = hwnd;
  return FALSE;
}

// The preview: the program's top-level window owned by the main window.
inline HWND findPreview(HWND main) {
  PreviewSearch search{main, nullptr};
  EnumWindows(matchPreview, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A visible child of parent: with that text (nullptr: any), at that place in parent's client
// coordinates (all zero: any place).
struct ChildSearch {
  HWND parent;
  const wchar_t* text;
  RECT place;
  HWND found;
};

inline BOOL CALLBACK matchChild(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  if (GetParent(child) != search->parent || !IsWindowVisible(child)) return TRUE;
  if (search->text && textOf(child) != search->text) return TRUE;
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, search->parent, reinterpret_cast<POINT*>(&r), 2);
  RECT want = search->place;
  bool anyPlace = want.left == 0 && want.top == 0 && want.right == 0 && want.bottom == 0;
  if (!anyPlace && !EqualRect(&r, &want)) return TRUE;
  search->found = child;
  return FALSE;
}

inline HWND findChild(HWND parent, const wchar_t* text, RECT place = {}) {
  ChildSearch search{parent, text, place, nullptr};
  EnumChildWindows(parent, matchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline void clickAt(int x, int y) {
  SetCursorPos(x, y);
  Sleep(100);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof(INPUT));
  Sleep(100);
}

// A real left click in the middle of the control, through the system's input queue.
inline bool click(HWND control) {
  if (!control) return false;
  RECT r;
  GetWindowRect(control, &r);
  SetForegroundWindow(GetAncestor(control, GA_ROOT));
  clickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  return true;
}

// The page control, its text the current page's title; the one child at its place.
inline HWND pages(HWND main) {
  static HWND found = nullptr;
  if (!found) found = findChild(main, nullptr, RECT{2, 104, 798, 598});
  return found;
}

inline std::wstring currentPage(HWND main) {
  HWND p = pages(main);
  return p ? textOf(p) : L"";
}

// A control of the current page at its place in page coordinates.
inline HWND onPage(HWND main, int left, int top, int width, int height) {
  HWND p = pages(main);
  return p ? findChild(p, nullptr, RECT{left, top, left + width, top + height}) : nullptr;
}

inline void typeText(const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wScan = input[1].ki.wScan = c;
    input[0].ki.dwFlags = KEYEVENTF_UNICODE;
    input[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
    Sleep(5);
  }
}

inline void pressKey(WORD key) {
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_KEYBOARD;
  input[0].ki.wVk = input[1].ki.wVk = key;
  input[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, input, sizeof(INPUT));
}

// A visible dialog of the system (file dialog or message box), optionally with that caption.
inline HWND findDialog(const wchar_t* caption) {
  HWND found = nullptr;
  waitFor([&] {
    found = FindWindowW(L"#32770", caption);
    return found && IsWindowVisible(found);
  }, 15000);
  return found && IsWindowVisible(found) ? found : nullptr;
}

// Types text into the system's file dialog that has just been asked for and presses Enter; false
// when no dialog came. appeared names the check that it came.
inline bool typeIntoFileDialog(const std::wstring& text, const char* appeared) {
  HWND dialog = findDialog(nullptr);
  expect(dialog != nullptr, appeared);
  if (!dialog) return false;
  Sleep(500);
  typeText(text);
  Sleep(300);
  pressKey(VK_RETURN);
  expect(waitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 15000), "the dialog closed");
  return true;
}

inline void mouseButton(bool down) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &input, sizeof(INPUT));
}

// Holds the left button at the point, moves the mouse by dx, dy and lets go: the window follows.
inline bool dragsWindow(HWND main, POINT from, int dx, int dy) {
  RECT before;
  GetWindowRect(main, &before);
  SetForegroundWindow(main);
  SetCursorPos(from.x, from.y);
  Sleep(150);
  mouseButton(true);
  Sleep(150);
  for (int step = 1; step <= 10; ++step) {
    SetCursorPos(from.x + dx * step / 10, from.y + dy * step / 10);
    Sleep(30);
  }
  Sleep(150);
  mouseButton(false);
  RECT after;
  bool moved = waitFor([&] {
    GetWindowRect(main, &after);
    return after.left == before.left + dx && after.top == before.top + dy;
  }, 3000);
  std::printf("window from %ld,%ld to %ld,%ld\n", before.left, before.top, after.left, after.top);
  return moved;
}

// The category strip: the one child of the window whose top is 25 and height 80.
inline HWND categoryStrip(HWND main) {
  for (HWND c = GetWindow(main, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(HWND_DESKTOP, main, reinterpret_cast<POINT*>(&r), 2);
    if (r.top == 25 && r.bottom - r.top == 80) return c;
  }
  return nullptr;
}

// Clicks a category item; the strip slides under the mouse, so it follows the item until it rests.
inline bool clickCategory(HWND main, const wchar_t* caption) {
  HWND item = findChild(categoryStrip(main), caption);
  if (!item) return false;
  RECT r{}, last{};
  for (int i = 0; i < 20; ++i) {
    GetWindowRect(item, &r);
    if (i > 0 && EqualRect(&r, &last)) break;
    last = r;
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Sleep(100);
  }
  clickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  return true;
}

}  // namespace e2e
