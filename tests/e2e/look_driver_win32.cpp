// Brings Tervalo.exe's pages into the states whose look the end-to-end run judges from screenshots.
//   look-driver where          prints where the main window (and the preview, when it exists) stand
//   look-driver busy-bar       "检查更新": waits until the busy bar has grown whole and slides
//   look-driver hover X Y      moves the mouse to X, Y of the preview
// Each prints "window at X,Y" (the main window on the screen); busy-bar also "bar at X,Y size WxH" in
// page coordinates, hover "preview at X,Y".
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver_common_win32.h"

namespace {

using namespace e2e;

// The busy bar's row on the update page, in page coordinates.
constexpr int kBarTop = 215;
constexpr int kBarHeight = 24;

// The busy bar and its place in page coordinates: the page's child in the bar's row.
HWND findBar(HWND main, RECT& place) {
  HWND page = pages(main);
  for (HWND c = page ? GetWindow(page, GW_CHILD) : nullptr; c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(HWND_DESKTOP, page, reinterpret_cast<POINT*>(&r), 2);
    if (r.top == kBarTop && r.bottom - r.top == kBarHeight && IsWindowVisible(c)) {
      place = r;
      return c;
    }
  }
  return nullptr;
}

int busyBar(HWND main) {
  expect(clickCategory(main, L"检查更新") && waitFor([&] { return currentPage(main) == L"检查更新"; }, 5000),
         "\"检查更新\" shows the update page");
  RECT r{};
  // Grown to its full width and sliding: past the start, well before the end where it shrinks.
  bool sliding = waitFor([&] { return findBar(main, r) && r.right - r.left >= 100 && r.left > 60 && r.left < 400; },
                         15000);
  expect(sliding, "the busy bar has grown whole and slides");
  std::printf("bar at %ld,%ld size %ldx%ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return failures ? 1 : 0;
}

// The mouse to a point of the preview, as a move the program sees.
int hover(HWND main, int x, int y) {
  HWND preview = findPreview(main);
  expect(preview && IsWindowVisible(preview), "the preview shows");
  if (!preview) return 1;
  RECT r;
  GetWindowRect(preview, &r);
  std::printf("preview at %ld,%ld\n", r.left, r.top);
  SetCursorPos(r.left + x, r.top + y);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_MOVE;  // no distance: a move where the mouse now is
  SendInput(1, &input, sizeof input);
  POINT at{};
  expect(waitFor([&] { return GetCursorPos(&at) && at.x == r.left + x && at.y == r.top + y; }, 3000),
         "the mouse is there");
  return failures ? 1 : 0;
}

}  // namespace

int main() {
  auto [argc, argv, command, main] = startDriver();
  if (!main) return 1;
  printWindowPlace(main);
  if (command == L"where") {
    if (HWND preview = findPreview(main); preview && IsWindowVisible(preview)) {
      RECT r;
      GetWindowRect(preview, &r);
      std::printf("preview at %ld,%ld\n", r.left, r.top);
    }
    return failures ? 1 : 0;
  }
  if (command == L"busy-bar") return busyBar(main);
  if (command == L"hover" && argc == 4) return hover(main, std::wcstol(argv[2], nullptr, 10), std::wcstol(argv[3], nullptr, 10));
  std::printf("usage: look-driver where | busy-bar | hover X Y\n");
  return 2;
}
