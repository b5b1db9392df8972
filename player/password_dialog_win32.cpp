// The password dialog in the player's look: painted like the window, with a password edit box and
// two buttons; a wrong password says so and lets the user try again or cancel.
#include <windows.h>
#include <windowsx.h>

#include "core/text/gbk_text_win32.h"
#include "player/player_texts.h"
#include "player/player_win32.h"

namespace player {
namespace {

namespace P = player_layout::password;

constexpr wchar_t kDialogClass[] = L"TervaloPlayerPassword";
constexpr int kEditId = 100;

class PasswordDialog {
 public:
  PasswordDialog(const PasswordLock& lock, const PlayerAppearance& look, const look::LookPicture& picture,
                 const std::string& title)
      : lock_(lock), look_(look), picture_(picture) {
    view_.title = title;
    view_.prompt = std::string(player_text::kPasswordPrompt);
  }
  PasswordDialog(const PasswordDialog&) = delete;
  PasswordDialog& operator=(const PasswordDialog&) = delete;
  ~PasswordDialog() {
    if (hwnd_) DestroyWindow(hwnd_);
    if (font_) DeleteObject(font_);
    if (buttonFont_) DeleteObject(buttonFont_);
  }

  bool run();
  void attach(HWND hwnd) { hwnd_ = hwnd; }
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND child(const wchar_t* kind, std::string_view text, DWORD style, const player_layout::Box& box, int id,
             HFONT font);
  void check();
  void finish(bool accepted) {
    accepted_ = accepted;
    done_ = true;
  }

  const PasswordLock& lock_;
  const PlayerAppearance& look_;
  const look::LookPicture& picture_;
  look::PasswordView view_;
  HWND hwnd_ = nullptr;
  HWND edit_ = nullptr;
  HFONT font_ = nullptr;
  HFONT buttonFont_ = nullptr;
  bool done_ = false;
  bool accepted_ = false;
  bool tracking_ = false;
};

HWND PasswordDialog::child(const wchar_t* kind, std::string_view text, DWORD style, const player_layout::Box& box,
                           int id, HFONT font) {
  HWND made = CreateWindowExW(0, kind, wide(text).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, box.x, box.y,
                              box.width, box.height, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
  if (made) SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return made;
}

bool PasswordDialog::run() {
  registerWindowClass(kDialogClass, forwardToOwner<PasswordDialog>);
  const POINT at = centredOnWorkArea(P::kWidth, P::kHeight);
  hwnd_ = CreateWindowExW(WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, kDialogClass, wide(view_.title).c_str(),
                          WS_POPUP | WS_SYSMENU, at.x, at.y, P::kWidth, P::kHeight, nullptr, nullptr,
                          GetModuleHandleW(nullptr), this);
  if (!hwnd_) return false;
  font_ = look::createLayoutFont(player_layout::kCaptionFont);
  buttonFont_ = look::createLayoutFont(player_layout::kButtonFont);
  edit_ = child(L"EDIT", "", ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER, P::kEdit, kEditId, font_);
  child(L"BUTTON", player_text::kOk, BS_DEFPUSHBUTTON, P::kOkButton, IDOK, buttonFont_);
  child(L"BUTTON", player_text::kCancel, BS_PUSHBUTTON, P::kCancelButton, IDCANCEL, buttonFont_);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  SetFocus(edit_);

  MSG msg;
  while (!done_) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // A quit message belongs to whoever asked for it; this dialog ends as cancelled.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // Enter, Escape and Tab as in a dialog box.
    if (IsDialogMessageW(hwnd_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return accepted_;
}

void PasswordDialog::check() {
  std::wstring typed(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
  typed.resize(static_cast<std::size_t>(GetWindowTextW(edit_, typed.data(), static_cast<int>(typed.size()))));
  std::string text;
  if (gbk::wideToGbk(typed, text) && lock_.accepts(text)) {
    finish(true);
    return;
  }
  view_.note = std::string(player_text::kWrongPassword);
  SetWindowTextW(edit_, L"");
  SetFocus(edit_);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT PasswordDialog::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      look::paintPasswordDialog(dc, look_, picture_, view_);
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case DM_GETDEFID:
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) check();
      if (LOWORD(wParam) == IDCANCEL) finish(false);
      return 0;
    case WM_MOUSEMOVE: {
      if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
        tracking_ = TrackMouseEvent(&track);
      }
      bool hot = P::kClose.contains(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      if (hot != view_.closeHot) {
        view_.closeHot = hot;
        InvalidateRect(hwnd_, nullptr, FALSE);
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      tracking_ = false;
      if (view_.closeHot) {
        view_.closeHot = false;
        InvalidateRect(hwnd_, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (P::kClose.contains(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) finish(false);
      return 0;
    case WM_LBUTTONDOWN:
      if (!P::kClose.contains(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
        ReleaseCapture();
        SendMessageW(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      }
      return 0;
    case WM_CLOSE:
      finish(false);
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

}  // namespace

bool askPassword(const PasswordLock& lock, const PlayerAppearance& look, const look::LookPicture& picture,
                 const std::string& title) {
  PasswordDialog dialog(lock, look, picture, title);
  return dialog.run();
}

}  // namespace player
