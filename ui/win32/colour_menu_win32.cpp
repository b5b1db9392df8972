// The colour pickers' popup on Windows: the palette grid and the text entries below it, tracked
// like a menu until an entry is chosen, the user clicks elsewhere or presses Esc.
#include <windows.h>

#include <algorithm>

#include "ui/colour_menu.h"
#include "ui/win32/win32_ui.h"

namespace ui::win32ui {
namespace {

constexpr wchar_t kMenuClass[] = L"TervaloColourMenu";

struct MenuState {
  const std::vector<ColourMenuEntry>* entries = nullptr;
  Colour current = 0;
  int hot = -1;
  int chosen = -1;
  bool done = false;
};

// The layout is in model pixels; the popup is drawn in the screen's.
RECT rectOf(const ColourMenuLayout::Box& b) { return RECT{scaled(b.left), scaled(b.top), scaled(b.right), scaled(b.bottom)}; }

std::string_view textOf(const ColourMenuEntry& entry) {
  return entry.type == ColourMenuEntry::Type::kMoreColours ? kMoreColoursText : kTransparentText;
}

void paintMenu(HWND hwnd, const MenuState& st) {
  BufferedPaint painting(hwnd);
  HDC m = painting.dc();
  const RECT& client = painting.area();
  fillSolid(m, client, GetSysColor(COLOR_MENU));
  Selection font = select(m, fontFor(Font{}));
  SetBkMode(m, TRANSPARENT);
  const std::vector<ColourMenuEntry>& entries = *st.entries;
  bool separatorDrawn = false;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const ColourMenuEntry& e = entries[static_cast<std::size_t>(i)];
    RECT r = rectOf(ColourMenuLayout::boxOf(entries, i));
    if (e.type == ColourMenuEntry::Type::kSwatch) {
      if (i == st.hot) fillSolid(m, r, GetSysColor(COLOR_HIGHLIGHT));
      const int inset = scaled(2);
      RECT swatch{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
      fillSolid(m, swatch, e.colour);
      // The picker's own colour has a dark frame, every other swatch a grey one.
      FrameRect(m, &swatch, static_cast<HBRUSH>(GetStockObject(e.colour == st.current ? BLACK_BRUSH : GRAY_BRUSH)));
      continue;
    }
    if (!separatorDrawn) {
      RECT line{r.left, r.top - scaled(3), r.right, r.top - scaled(3) + 1};
      fillSolid(m, line, GetSysColor(COLOR_3DSHADOW));
      separatorDrawn = true;
    }
    bool hot = i == st.hot;
    if (hot) fillSolid(m, r, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(m, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    std::wstring text = wide(textOf(e));
    RECT textRect{r.left + scaled(8), r.top, r.right - scaled(4), r.bottom};
    DrawTextW(m, text.c_str(), static_cast<int>(text.size()), &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

// The entry the arrow keys lead to from hot: across and down the palette, then the text rows.
int stepHot(const std::vector<ColourMenuEntry>& entries, int hot, int dx, int dy) {
  const int swatches = kPaletteRows * kPaletteColumns;
  const int count = static_cast<int>(entries.size());
  // From no entry, Up starts at the last one, as in a menu.
  if (hot < 0) return dy < 0 ? count - 1 : 0;
  if (hot < swatches) {
    int row = hot / kPaletteColumns, column = hot % kPaletteColumns;
    column = std::clamp(column + dx, 0, kPaletteColumns - 1);
    row += dy;
    if (row < 0) row = 0;
    if (row >= kPaletteRows) return swatches;
    return row * kPaletteColumns + column;
  }
  if (dy < 0 && hot == swatches) return (kPaletteRows - 1) * kPaletteColumns;
  return std::clamp(hot + dy, swatches, count - 1);
}

LRESULT CALLBACK menuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* st = reinterpret_cast<MenuState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!st) return DefWindowProcW(hwnd, msg, wParam, lParam);
  const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  const int modelX = unscaled(x), modelY = unscaled(y);
  switch (msg) {
    case WM_PAINT:
      paintMenu(hwnd, *st);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_MOUSEMOVE: {
      int hot = ColourMenuLayout::entryAt(*st->entries, modelX, modelY);
      if (hot != st->hot) {
        st->hot = hot;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
      // A press outside the popup dismisses it, as it does a menu.
      RECT client;
      GetClientRect(hwnd, &client);
      if (!PtInRect(&client, POINT{x, y})) st->done = true;
      return 0;
    }
    case WM_LBUTTONUP: {
      int entry = ColourMenuLayout::entryAt(*st->entries, modelX, modelY);
      if (entry >= 0) {
        st->chosen = entry;
        st->done = true;
      }
      return 0;
    }
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      st->done = true;
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

void registerMenuClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DROPSHADOW;
  wc.lpfnWndProc = menuProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kMenuClass;
  registered = RegisterClassExW(&wc) != 0;
}

// Below the anchor, or above it where the screen ends; never past the work area's sides.
POINT popupPlace(HWND anchor, int width, int height) {
  RECT a;
  GetWindowRect(anchor, &a);
  MONITORINFO monitor{sizeof monitor, {}, {}, 0};
  GetMonitorInfoW(MonitorFromWindow(anchor, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  POINT at{a.left, a.bottom};
  if (at.y + height > work.bottom) at.y = a.top - height;
  at.x = std::max(work.left, std::min(at.x, work.right - width));
  return at;
}

}  // namespace

int trackColourMenu(HWND anchor, const std::vector<ColourMenuEntry>& entries, Colour current) {
  registerMenuClass();
  MenuState st;
  st.entries = &entries;
  st.current = current;
  RECT frame{0, 0, scaled(ColourMenuLayout::kWidth), scaled(ColourMenuLayout::height(entries))};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  POINT at = popupPlace(anchor, width, height);
  HWND popup = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kMenuClass, L"", WS_POPUP | WS_BORDER, at.x, at.y,
                               width, height, GetAncestor(anchor, GA_ROOT), nullptr, GetModuleHandleW(nullptr), &st);
  if (!popup) return -1;
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  UpdateWindow(popup);
  SetCapture(popup);
  MSG msg;
  while (!st.done) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the program's own loop ends as asked
      break;
    }
    // Keys go to the focused window; while the popup shows they drive it, as they would a menu.
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      switch (msg.wParam) {
        case VK_ESCAPE:
          st.done = true;
          break;
        case VK_RETURN:
        case VK_SPACE:
          if (st.hot >= 0) {
            st.chosen = st.hot;
            st.done = true;
          }
          break;
        case VK_LEFT: st.hot = stepHot(entries, st.hot, -1, 0); break;
        case VK_RIGHT: st.hot = stepHot(entries, st.hot, 1, 0); break;
        case VK_UP: st.hot = stepHot(entries, st.hot, 0, -1); break;
        case VK_DOWN: st.hot = stepHot(entries, st.hot, 0, 1); break;
        default: break;
      }
      InvalidateRect(popup, nullptr, FALSE);
      continue;
    }
    if (msg.message == WM_CHAR || msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP ||
        msg.message == WM_SYSCHAR) {
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // Dismissed: the capture goes first, so that the popup's end is not taken for a dismissal.
  st.done = true;
  if (GetCapture() == popup) ReleaseCapture();
  DestroyWindow(popup);
  return st.chosen;
}

}  // namespace ui::win32ui
