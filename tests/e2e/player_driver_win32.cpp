// Drives the player's windows in the end-to-end runs as a person would, one command per run:
//   window                report the standard window's place, alpha and title
//   play                  click "播放" until the show takes over (the window hides or goes)
//   minimise-close        click "_", check the window is minimised, restore it, click "×"
//   password TEXT         type TEXT into the password dialog and click "确定"; report the dialog
//   cancel-password       click "取消" in the password dialog
//   message               report the text of the message box that appears and click its button
#include "driver_common_win32.h"

namespace {

using e2e::expect;

// A visible top-level window of the class; hidden ones of the same class (the system keeps some) are passed over.
HWND visibleWindow(const wchar_t* windowClass) {
  for (HWND w = FindWindowExW(nullptr, nullptr, windowClass, nullptr); w; w = FindWindowExW(nullptr, w, windowClass, nullptr)) {
    if (IsWindowVisible(w)) return w;
  }
  return nullptr;
}

HWND waitForWindow(const wchar_t* windowClass, int milliseconds) {
  HWND found = nullptr;
  e2e::waitFor([&] { return (found = visibleWindow(windowClass)) != nullptr; }, milliseconds);
  return found;
}

HWND playerWindow() { return waitForWindow(L"TervaloPlayer", 60000); }

void clickIn(HWND window, int x, int y) {
  RECT r;
  GetWindowRect(window, &r);
  SetForegroundWindow(window);
  e2e::clickAt(r.left + x, r.top + y);
}

int reportWindow() {
  HWND w = playerWindow();
  expect(w != nullptr, "the player's window is shown");
  if (!w) return 1;
  RECT r;
  GetWindowRect(w, &r);
  BYTE alpha = 255;
  DWORD flags = 0;
  if (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_LAYERED) GetLayeredWindowAttributes(w, nullptr, &alpha, &flags);
  std::printf("rect: %ld %ld %ld %ld\nalpha: %u\ntitle: %s\n", r.left, r.top, r.right, r.bottom, alpha,
              e2e::utf8(e2e::textOf(w)).c_str());
  expect(r.right - r.left == 350 && r.bottom - r.top == 150, "the window is 350 x 150");
  return e2e::failures;
}

int play() {
  HWND w = playerWindow();
  expect(w != nullptr, "the player's window is shown");
  if (!w) return 1;
  // "播放" answers once the extraction is done; until then a click does nothing.
  int clicks = 0;
  bool started = e2e::waitFor(
      [&] {
        if (!IsWindow(w) || !IsWindowVisible(w)) return true;
        ++clicks;
        clickIn(w, 172, 112);
        return !IsWindow(w) || !IsWindowVisible(w);
      },
      60000);
  std::printf("clicks: %d\n", clicks);
  expect(started, "a click on the play button starts the show");
  return e2e::failures;
}

int minimiseAndClose() {
  HWND w = playerWindow();
  if (!w) return expect(false, "the player's window is shown"), 1;
  clickIn(w, 318, 11);
  expect(e2e::waitFor([&] { return IsIconic(w) != 0; }, 30000), "\"_\" minimises the window");
  ShowWindow(w, SW_RESTORE);
  e2e::waitFor([&] { return !IsIconic(w); }, 30000);
  Sleep(500);
  clickIn(w, 338, 11);
  expect(e2e::waitFor([&] { return !IsWindow(w); }, 30000), "\"×\" closes the window");
  return e2e::failures;
}

HWND passwordDialog() { return waitForWindow(L"TervaloPlayerPassword", 60000); }

int typePassword(const wchar_t* text) {
  HWND dialog = passwordDialog();
  expect(dialog != nullptr, "the password dialog is shown");
  if (!dialog) return 1;
  HWND edit = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
  HWND ok = e2e::findChild(dialog, L"确定");
  expect(edit && ok, "the dialog has its edit box and its OK button");
  if (!edit || !ok) return 1;
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  e2e::click(ok);
  Sleep(1500);
  bool open = IsWindow(dialog) && IsWindowVisible(dialog);
  std::printf("dialog: %s\n", open ? "open" : "closed");
  if (open) std::printf("edit: \"%s\"\n", e2e::utf8(e2e::textOf(edit)).c_str());
  return e2e::failures;
}

int cancelPassword() {
  HWND dialog = passwordDialog();
  HWND cancel = dialog ? e2e::findChild(dialog, L"取消") : nullptr;
  expect(cancel != nullptr, "the password dialog has its cancel button");
  if (!cancel) return 1;
  e2e::click(cancel);
  expect(e2e::waitFor([&] { return !IsWindow(dialog); }, 30000), "cancel closes the dialog");
  return e2e::failures;
}

int message() {
  HWND box = waitForWindow(L"#32770", 60000);
  expect(box != nullptr, "a message box is shown");
  if (!box) return 1;
  std::printf("message: %s\n", e2e::utf8(e2e::textOf(GetDlgItem(box, 0xFFFF))).c_str());
  std::fflush(stdout);
  HWND button = FindWindowExW(box, nullptr, L"Button", nullptr);
  if (button) {
    e2e::click(button);
  } else {
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  expect(e2e::waitFor([&] { return !IsWindow(box); }, 30000), "the message box closes");
  return e2e::failures;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"window") return reportWindow();
  if (command == L"play") return play();
  if (command == L"minimise-close") return minimiseAndClose();
  if (command == L"password" && argc > 2) return typePassword(argv[2]);
  if (command == L"cancel-password") return cancelPassword();
  if (command == L"message") return message();
  std::printf("unknown command\n");
  return 2;
}
