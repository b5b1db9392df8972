// The Win32 backend's input: native messages turned into model events and model changes, on the
// user-interface thread. Standard controls (edit, combo and check boxes) keep the system's
// procedures; their parents see their notifications here.
#include <windowsx.h>

#include "ui/win32/backend_win32.h"

namespace ui::win32ui {
namespace {

POINT pointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

LRESULT Win32Backend::handle(Binding& b, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window& window = *b.window;
  switch (msg) {
    case WM_COMMAND:
      if (lParam) onCommand(window, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return onControlColour(window, b.id, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      paint(window, b.id, hwnd);
      return 0;
    case WM_MOUSEMOVE:
      return onMouseMove(window, b.id, hwnd, lParam);
    case WM_MOUSELEAVE:
      return onMouseLeave(window, b.id, hwnd);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return onLeftDown(window, b.id, hwnd, lParam);
    case WM_LBUTTONUP:
      return onLeftUp(window, b.id, hwnd, lParam);
    case WM_TIMER:
      if (b.id == 0 && wParam >= kFirstTimerId) raise(window, static_cast<int>(wParam - kFirstTimerId), Event::kTick);
      return 0;
    case WM_MOVE:
      return b.id == 0 ? onMove(window, hwnd) : 0;
    case WM_SIZE:
      return b.id == 0 ? onSize(window, wParam) : 0;
    case WM_NCHITTEST: {
      LRESULT hit = DefWindowProcW(hwnd, msg, wParam, lParam);
      // The window's own background acts as a caption, so that pressing on it moves the window.
      if (b.id == 0 && hit == HTCLIENT && window.get(0, &ControlProps::movableByBackground)) return HTCAPTION;
      return hit;
    }
    case kDpiChangedMessage:
      return b.id == 0 ? onDpiChanged(hwnd, wParam, lParam) : 0;
    case WM_CLOSE:
      // The window has no system menu; the program's own close link is the way to quit.
      return 0;
    case WM_DESTROY:
      if (b.id == 0 && !window.owner()) PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

// The colours a static or button child is drawn in: its own text colour on its parent's background.
LRESULT Win32Backend::onControlColour(Window& window, int id, HDC dc, HWND child) {
  Colour back = window.get(id, &ControlProps::backColour);
  auto* bound = reinterpret_cast<Binding*>(GetWindowLongPtrW(child, GWLP_USERDATA));
  if (bound && bound->window == &window) {
    Colour text = window.get(bound->id, &ControlProps::textColour);
    // Read-only and disabled edit boxes both ask as static controls. A read-only box keeps its
    // own background; a disabled one takes the system's colours for disabled boxes.
    if (window.kind(bound->id) == Kind::kEditBox) {
      bool enabled = IsWindowEnabled(child);
      back = enabled ? window.get(bound->id, &ControlProps::backColour) : GetSysColor(COLOR_BTNFACE);
      if (!enabled) text = GetSysColor(COLOR_GRAYTEXT);
    }
    SetTextColor(dc, text & 0xFFFFFF);
  }
  SetBkColor(dc, back & 0xFFFFFF);
  SetDCBrushColor(dc, back & 0xFFFFFF);
  return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
}

LRESULT Win32Backend::onMouseMove(Window& window, int id, HWND hwnd, LPARAM lParam) {
  Native* n = native(window, id);
  if (n && !n->hot && id != 0) {
    n->hot = true;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
    TrackMouseEvent(&track);
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  raise(window, id, Event::kMouseMoved, EventArgs{unscaled(GET_X_LPARAM(lParam)), {}, unscaled(GET_Y_LPARAM(lParam))});
  return 0;
}

LRESULT Win32Backend::onMouseLeave(Window& window, int id, HWND hwnd) {
  if (Native* n = native(window, id)) {
    n->hot = false;
    n->pressed = false;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  raise(window, id, Event::kMouseLeft);
  return 0;
}

LRESULT Win32Backend::onLeftDown(Window& window, int id, HWND hwnd, LPARAM lParam) {
  Kind kind = window.kind(id);
  if (kind == Kind::kPageControl && !window.get(id, &ControlProps::hideHeaders) &&
      GET_Y_LPARAM(lParam) < scaled(kPageHeaderHeight)) {
    // Header clicks choose a page; they are not the page's own surface.
    clickPageTab(window, id, hwnd, pointOf(lParam));
    return 0;
  }
  if (kind == Kind::kPictureButton) {
    // Clicked when the button is let go over it (onLeftUp).
    if (Native* n = native(window, id)) n->pressed = true;
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
  }
  if (kind == Kind::kColourPicker) {
    showColourMenu(window, id);
    return 0;
  }
  raise(window, id, Event::kLeftPressed);
  if (kind == Kind::kHyperlink) window.toolkit().openLink(Control(&window, id).as<Hyperlink>());
  return 0;
}

LRESULT Win32Backend::onLeftUp(Window& window, int id, HWND hwnd, LPARAM lParam) {
  Native* n = native(window, id);
  if (window.kind(id) != Kind::kPictureButton || !n || !n->pressed) return 0;
  n->pressed = false;
  ReleaseCapture();
  InvalidateRect(hwnd, nullptr, FALSE);
  RECT client;
  GetClientRect(hwnd, &client);
  POINT at = pointOf(lParam);
  if (PtInRect(&client, at)) raise(window, id, Event::kClicked);
  return 0;
}

LRESULT Win32Backend::onMove(Window& window, HWND hwnd) {
  // Restoring a minimised window moves it back where it was: no change of position.
  if (IsIconic(hwnd)) return 0;
  RECT r;
  GetWindowRect(hwnd, &r);
  int left = unscaled(static_cast<int>(r.left)), top = unscaled(static_cast<int>(r.top));
  if (left == window.get(0, &ControlProps::left) && top == window.get(0, &ControlProps::top)) return 0;
  window.setFromNative(0, &ControlProps::left, left);
  window.setFromNative(0, &ControlProps::top, top);
  raise(window, 0, Event::kPositionChanged);
  return 0;
}

LRESULT Win32Backend::onSize(Window& window, WPARAM wParam) {
  int position = wParam == SIZE_MINIMIZED   ? kPositionMinimised
                 : wParam == SIZE_MAXIMIZED ? kPositionMaximised
                                            : kPositionNormal;
  window.setFromNative(0, &ControlProps::position, position);
  // Windows it owns go and come back with it.
  for (auto& [owned, natives] : windows_) {
    if (owned->owner() == &window) showOwnedWindow(*owned);
  }
  return 0;
}

// Moved to a monitor of another scale: every place, size and font again at the new DPI, in the
// rectangle the system proposes.
LRESULT Win32Backend::onDpiChanged(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  setScreenDpi(LOWORD(wParam));
  const RECT* proposed = reinterpret_cast<const RECT*>(lParam);
  SetWindowPos(hwnd, nullptr, proposed->left, proposed->top, proposed->right - proposed->left,
               proposed->bottom - proposed->top, SWP_NOZORDER | SWP_NOACTIVATE);
  relayoutAll();
  return 0;
}

void Win32Backend::clickPageTab(Window& window, int id, HWND hwnd, POINT at) {
  UniqueWindowDc dc = windowDc(hwnd);
  std::vector<RECT> tabs = pageTabs(dc.get().dc, window.snapshot(id));
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (PtInRect(&tabs[i], at)) Control(&window, id).as<PageControl>().setCurrentPage(static_cast<int>(i));
  }
}

void Win32Backend::raise(Window& window, int id, Event event, EventArgs args) {
  window.toolkit().raise(Control(&window, id), event, std::move(args));
}

void Win32Backend::onCommand(Window& window, HWND child, int code) {
  auto* b = reinterpret_cast<Binding*>(GetWindowLongPtrW(child, GWLP_USERDATA));
  if (!b || b->window != &window || applying_) return;
  int id = b->id;
  switch (window.kind(id)) {
    case Kind::kEditBox:
      onEditCommand(window, id, child, code);
      return;
    case Kind::kComboBox:
      if (code != CBN_SELCHANGE) return;
      window.setFromNative(id, &ControlProps::currentIndex, static_cast<int>(SendMessageW(child, CB_GETCURSEL, 0, 0)));
      raise(window, id, Event::kItemSelected);
      return;
    case Kind::kCheckBox:
      if (code != BN_CLICKED) return;
      window.setFromNative(id, &ControlProps::ticked, SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED);
      raise(window, id, Event::kClicked);
      return;
    default:
      return;
  }
}

void Win32Backend::onEditCommand(Window& window, int id, HWND child, int code) {
  if (code == EN_SETFOCUS) raise(window, id, Event::kGotFocus);
  if (code == EN_KILLFOCUS) raise(window, id, Event::kLostFocus);
  if (code != EN_CHANGE) return;
  int length = GetWindowTextLengthW(child);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(child, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  window.setFromNative(id, &ControlProps::text, narrow(text));
  raise(window, id, Event::kTextChanged);
}

void Win32Backend::showColourMenu(Window& window, int id) {
  Native* n = native(window, id);
  if (!n || !n->hwnd) return;
  std::vector<ColourMenuEntry> entries = colourMenuEntries(window.get(id, &ControlProps::offersTransparent));
  int chosen = trackColourMenu(n->hwnd, entries, window.get(id, &ControlProps::colour));
  if (chosen < 0) return;
  chooseColourEntry(Control(&window, id).as<ColourPicker>(), entries[static_cast<std::size_t>(chosen)]);
}

}  // namespace ui::win32ui
