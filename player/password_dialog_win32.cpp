// The password dialog in the player's look: painted like the window, with a password edit box and
// two buttons, all at the monitor's DPI; a wrong password says so and lets the user try again or
// cancel.
#include <windows.h>
#include <windowsx.h>

#include <utility>

#include "core/os/gdi_owner_win32.h"
#include "core/text/gbk_text_win32.h"
#include "player/dpi_scale.h"
#include "player/player_texts.h"
#include "player/player_win32.h"

namespace player {
namespace {

namespace P = player_layout::password;

// Shows the password popup and runs its own message loop until the user gives a password the lock
// accepts or gives up. run registers the class, creates the popup and its three controls, lays
// them out at the window's DPI and loops until done_ is set. handle turns commands, mouse clicks
// on the painted close box and DPI changes into calls to check, finish and layOut. view_ is the
// state that painting reads: the title, the prompt, the wrong-password note and the close box's
// hover flag.
constexpr wchar_t kDialogClass[] = L"TervaloPlayerPassword";
// The buttons use IDOK and IDCANCEL instead, so that Enter and Escape, through IsDialogMessageW,
// reach them as in a dialog box.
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
  }

  bool run();
  void attach(HWND hwnd) { hwnd_ = hwnd; }
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  HWND child(const wchar_t* kind, std::string_view text, DWORD style, int id);
  // Places and fonts of the controls, and the dialog's size, at the present DPI.
  void layOut(const RECT* suggested);
  // The mouse position is turned back into unscaled layout units, because P::kClose is given at
  // the base DPI.
  bool onClose(LPARAM lParam) const {
    return P::kClose.contains(dpi::unscaled(GET_X_LPARAM(lParam), dpi_), dpi::unscaled(GET_Y_LPARAM(lParam), dpi_));
  }
  void onMouse(UINT message, LPARAM lParam);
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
  int dpi_ = dpi::kBaseDpi;
  HWND edit_ = nullptr;
  HWND ok_ = nullptr;
  HWND cancel_ = nullptr;
  // Members end after the destructor has destroyed the window, so the controls never hold a deleted font.
  win32::UniqueFont font_;
  win32::UniqueFont buttonFont_;
  bool done_ = false;
  bool accepted_ = false;
  bool tracking_ = false;
};

// Made at no place of its own: layOut places it.
HWND PasswordDialog::child(const wchar_t* kind, std::string_view text, DWORD style, int id) {
  return CreateWindowExW(0, kind, wide(text).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 0, 0, hwnd_,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

void PasswordDialog::layOut(const RECT* suggested) {
  // The controls' old fonts go once the new ones are set.
  win32::UniqueFont oldFont = std::move(font_), oldButtonFont = std::move(buttonFont_);
  font_.reset(look::createLayoutFont(dpi::scaled(player_layout::kCaptionFont, dpi_)));
  buttonFont_.reset(look::createLayoutFont(dpi::scaled(player_layout::kButtonFont, dpi_)));
  const struct {
    HWND control;
    player_layout::Box box;
    HFONT font;
  } placed[] = {{edit_, P::kEdit, font_.get()},
                {ok_, P::kOkButton, buttonFont_.get()},
                {cancel_, P::kCancelButton, buttonFont_.get()}};
  for (const auto& p : placed) {
    const player_layout::Box box = dpi::scaled(p.box, dpi_);
    SetWindowPos(p.control, nullptr, box.x, box.y, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(p.control, WM_SETFONT, reinterpret_cast<WPARAM>(p.font), TRUE);
  }
  RECT now{};
  GetWindowRect(hwnd_, &now);
  // After a DPI change the system's suggested rectangle gives the new corner; otherwise the window
  // keeps its corner and only changes size.
  const POINT at = suggested ? POINT{suggested->left, suggested->top} : POINT{now.left, now.top};
  SetWindowPos(hwnd_, nullptr, at.x, at.y, dpi::scaled(P::kWidth, dpi_), dpi::scaled(P::kHeight, dpi_),
               SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

bool PasswordDialog::run() {
  registerWindowClass(kDialogClass, forwardToOwner<PasswordDialog>);
  // The window does not exist yet, so this first DPI only sizes and centres it.
  dpi_ = windowDpi(nullptr);
  const POINT at = centredOnWorkArea(dpi::scaled(P::kWidth, dpi_), dpi::scaled(P::kHeight, dpi_));
  hwnd_ = CreateWindowExW(WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, kDialogClass, wide(view_.title).c_str(),
                          WS_POPUP | WS_SYSMENU, at.x, at.y, dpi::scaled(P::kWidth, dpi_),
                          dpi::scaled(P::kHeight, dpi_), nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd_) return false;
  edit_ = child(L"EDIT", "", ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER, kEditId);
  ok_ = child(L"BUTTON", player_text::kOk, BS_DEFPUSHBUTTON, IDOK);
  cancel_ = child(L"BUTTON", player_text::kCancel, BS_PUSHBUTTON, IDCANCEL);
  // Centred on a monitor of another scale than the system's, it takes that monitor's.
  dpi_ = windowDpi(hwnd_);
  layOut(nullptr);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  SetFocus(edit_);

  MSG msg;
  while (!done_) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW returns -1 on an error and 0 on a quit message; either way the loop ends with
    // accepted_ still false.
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
  // True only when check accepted the typed text; closing, cancelling or a broken loop leave it
  // false.
  return accepted_;
}

void PasswordDialog::check() {
  // The extra character is room for the terminating null; the count GetWindowTextW returns
  // excludes it, so the resize trims it off.
  std::wstring typed(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
  typed.resize(static_cast<std::size_t>(GetWindowTextW(edit_, typed.data(), static_cast<int>(typed.size()))));
  std::string text;
  // Text that GBK cannot hold is treated like a mismatch: the user is told the password is wrong.
  if (gbk::wideToGbk(typed, text) && lock_.accepts(text)) {
    finish(true);
    return;
  }
  // The dialog stays open: the note appears on the next paint, and the edit box is cleared for
  // another try.
  view_.note = std::string(player_text::kWrongPassword);
  SetWindowTextW(edit_, L"");
  SetFocus(edit_);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

LRESULT PasswordDialog::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Erasing is skipped because WM_PAINT draws the window, which avoids a flash of background.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      win32::UniquePaint painting = win32::beginPaint(hwnd_);
      HDC dc = painting.get().paint.hdc;
      LayoutScale scale(dc, dpi_);
      look::paintPasswordDialog(dc, look_, picture_, view_);
      return 0;
    }
    // IsDialogMessageW asks for the default button here; naming IDOK makes Enter send IDOK, which
    // runs check.
    case DM_GETDEFID:
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) check();
      if (LOWORD(wParam) == IDCANCEL) finish(false);
      return 0;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDOWN:
      onMouse(message, lParam);
      return 0;
    case kDpiChangedMessage:
      // The new DPI is in the high word of wParam, and lParam points to the rectangle the system
      // suggests.
      dpi_ = dpi::sane(HIWORD(wParam));
      layOut(reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      finish(false);
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

void PasswordDialog::onMouse(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE: {
      if (!tracking_) {
        // TME_LEAVE asks for a single WM_MOUSELEAVE, so tracking_ stays set until that message
        // arrives and the request is made again on the next move.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
        tracking_ = TrackMouseEvent(&track);
      }
      const bool hot = onClose(lParam);
      if (hot != view_.closeHot) {
        view_.closeHot = hot;
        InvalidateRect(hwnd_, nullptr, FALSE);
      }
      return;
    }
    case WM_MOUSELEAVE:
      tracking_ = false;
      if (view_.closeHot) {
        view_.closeHot = false;
        InvalidateRect(hwnd_, nullptr, FALSE);
      }
      return;
    case WM_LBUTTONUP:
      // The close box acts on release, so pressing it and then moving away does not close the
      // dialog.
      if (onClose(lParam)) finish(false);
      return;
    case WM_LBUTTONDOWN:
      // The popup has no title bar, so a press anywhere else is passed to the system as a press on
      // the caption, and the user can drag the window.
      if (!onClose(lParam)) {
        ReleaseCapture();
        SendMessageW(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      }
      return;
  }
}

}  // namespace

// Each call builds its own dialog; the destructor destroys the window once run has returned.
bool askPassword(const PasswordLock& lock, const PlayerAppearance& look, const look::LookPicture& picture,
                 const std::string& title) {
  PasswordDialog dialog(lock, look, picture, title);
  return dialog.run();
}

}  // namespace player
