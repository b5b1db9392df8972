// The full-screen show window: the slide fitted on black on the monitor the show was started
// from, input turned into the show's moves, transitions and builds animated between pictures
// drawn ahead, the menu, links to web addresses and the end screen.
#include "show/program/show_window_win32.h"

#include <windows.h>
#include <windowsx.h>
#include <shellapi.h>

#include <algorithm>
#include <optional>

#include "core/text/gbk_text.h"
#include "core/text/gbk_text_win32.h"
#include "show/program/compositor_win32.h"
#include "show/program/frame_cache_win32.h"
#include "show/program/program_output_win32.h"
#include "show/program/show_input_win32.h"
#include "show/program/show_timings_win32.h"
#include "show/slideshow/slide_show.h"
#include "show/slideshow/link_hit.h"
#include "show/slideshow/transition_picture.h"

namespace show::program {
namespace {

constexpr wchar_t kWindowClass[] = L"TervaloShow";
// Posted to itself: draw the next picture ahead; the viewer chose a menu item (its index).
constexpr UINT kDrawAheadMessage = WM_APP + 1;
constexpr UINT kMenuChoiceMessage = WM_APP + 2;
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT_PTR kAdvanceTimer = 2;
// About sixty pictures a second while something moves.
constexpr UINT kFrameMilliseconds = 15;
constexpr UINT kFirstMenuId = 100;
// An advance time beyond a day is a day: the timer's own limit is far above it.
constexpr double kLongestAdvanceSeconds = 86400;
// No transition a file can ask for runs longer than this.
constexpr double kLongestMotionSeconds = 60;

// The monitor of the window in front (the player's, or what the viewer was looking at), else the
// one under the pointer.
RECT showMonitor() {
  HMONITOR monitor = nullptr;
  if (HWND front = GetForegroundWindow()) monitor = MonitorFromWindow(front, MONITOR_DEFAULTTONULL);
  if (!monitor) {
    POINT cursor{};
    GetCursorPos(&cursor);
    monitor = MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY);
  }
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return info.rcMonitor;
}

// The largest rectangle of the slide's shape centred in a screen of this size.
RECT fitted(int screenWidth, int screenHeight, double slideWidth, double slideHeight) {
  if (!(slideWidth > 0) || !(slideHeight > 0)) return RECT{0, 0, screenWidth, screenHeight};
  const double scale = std::min(screenWidth / slideWidth, screenHeight / slideHeight);
  const int w = std::max(1, static_cast<int>(slideWidth * scale + 0.5));
  const int h = std::max(1, static_cast<int>(slideHeight * scale + 0.5));
  const int x = (screenWidth - w) / 2, y = (screenHeight - h) / 2;
  return RECT{x, y, x + w, y + h};
}

// A move between two pictures under way: a transition or a click's builds.
struct Motion {
  bool running = false;
  TransitionKind kind = TransitionKind::kCut;
  TransitionDirection direction;
  double seconds = 0;
  ULONGLONG started = 0;
  std::optional<ShowFrame> from;  // none: from black
};

class FullScreenShow final : public ShowScreen {
 public:
  FullScreenShow(const ShowDeck& deck, ShowDrawing& drawing) : deck_(deck), show_(deck, *this), cache_(deck, drawing) {}

  int run(int startSlide);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  void show(const ShowFrame& frame) override;
  void openMenu(const std::vector<MenuItem>& menu) override;
  void openWebAddress(const std::string& address) override;
  void endShow() override;

 private:
  bool onInput(UINT message, WPARAM wParam, LPARAM lParam);
  // The link under a point of the window's client area, on the slide at rest; null when none.
  const SlideLink* linkAt(POINT point) const;
  void click(POINT point);
  Motion motionFor(const ShowFrame& frame) const;
  void keepReachable();
  void drawAhead();
  void tick();
  void paint();
  void paintSlides(HDC dc);
  void appendMenu(HMENU menu, const std::vector<MenuItem>& items);

  const ShowDeck& deck_;
  SlideShow show_;
  FrameCache cache_;
  HWND hwnd_ = nullptr;
  RECT slideRect_{};  // where the slide stands in the window
  std::optional<ShowFrame> current_;
  Motion motion_;
  std::vector<MenuCommand> menuCommands_;  // by menu id from kFirstMenuId
  ShowTimings timings_ = ShowTimings::fromEnvironment();
};

int FullScreenShow::run(int startSlide) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kWindowClass;
  RegisterClassExW(&wc);
  const RECT screen = showMonitor();
  const int width = screen.right - screen.left, height = screen.bottom - screen.top;
  slideRect_ = fitted(width, height, deck_.slideWidth(), deck_.slideHeight());
  cache_.setSize(slideRect_.right - slideRect_.left, slideRect_.bottom - slideRect_.top);
  hwnd_ = CreateWindowExW(WS_EX_APPWINDOW, kWindowClass, L"Tervalo", WS_POPUP, screen.left, screen.top, width, height,
                          nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd_) {
    // The player then plays the file another way.
    sayError("cannot make the show's window");
    return kShowCannotOpen;
  }
  // Shown (black) before the first slide is drawn: under Wine a window first shown after the
  // Direct2D drawing stayed unmapped.
  ShowWindow(hwnd_, SW_SHOW);
  show_.start(startSlide);
  SetForegroundWindow(hwnd_);
  UpdateWindow(hwnd_);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  timings_.finished();
  return kShowRan;
}

LRESULT CALLBACK FullScreenShow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<FullScreenShow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<FullScreenShow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return self ? self->handle(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT FullScreenShow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (onInput(message, wParam, lParam)) return 0;
  switch (message) {
    case WM_SETCURSOR: {
      POINT at{};
      if (LOWORD(lParam) != HTCLIENT || !GetCursorPos(&at) || !ScreenToClient(hwnd_, &at)) {
        return DefWindowProcW(hwnd_, message, wParam, lParam);
      }
      SetCursor(LoadCursorW(nullptr, linkAt(at) ? IDC_HAND : IDC_ARROW));
      return TRUE;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      paint();
      return 0;
    case WM_TIMER:
      if (wParam == kFrameTimer) tick();
      if (wParam == kAdvanceTimer) {
        KillTimer(hwnd_, kAdvanceTimer);
        show_.advanceTimeElapsed();
      }
      return 0;
    case kDrawAheadMessage:
      drawAhead();
      return 0;
    case kMenuChoiceMessage:
      if (wParam < menuCommands_.size()) show_.choose(menuCommands_[wParam]);
      return 0;
    case WM_CLOSE:
      show_.key(ShowKey::kEscape);
      if (!show_.ended()) DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

const SlideLink* FullScreenShow::linkAt(POINT point) const {
  if (!current_ || motion_.running || !PtInRect(&slideRect_, point)) return nullptr;
  const double width = slideRect_.right - slideRect_.left, height = slideRect_.bottom - slideRect_.top;
  const double x = (point.x - slideRect_.left + 0.5) / width * deck_.slideWidth();
  const double y = (point.y - slideRect_.top + 0.5) / height * deck_.slideHeight();
  return show::linkAt(cache_.links(*current_), x, y);
}

// A click on a link follows it; anywhere else it moves the show on.
void FullScreenShow::click(POINT point) {
  const SlideLink* link = linkAt(point);
  std::optional<LinkTarget> target = link ? targetOf(*link, deck_) : std::nullopt;
  if (target) show_.follow(*target);
  else show_.leftClick();
}

// Keys, buttons and the wheel; true when the message was the show's.
bool FullScreenShow::onInput(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      timings_.inputTaken();
      if (std::optional<KeyPress> press = showKeyOf(wParam)) show_.key(press->key, press->digit);
      return true;
    case WM_LBUTTONUP:
      timings_.inputTaken();
      click(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return true;
    case WM_RBUTTONUP:
      show_.rightClick();
      return true;
    case WM_CONTEXTMENU:  // the right button and the menu key are taken above
      return true;
    case WM_MOUSEWHEEL:
      show_.key(GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? ShowKey::kPageDown : ShowKey::kPageUp);
      return true;
    default:
      return false;
  }
}

void FullScreenShow::show(const ShowFrame& frame) {
  // A move still under way ends where it was going.
  if (motion_.running) KillTimer(hwnd_, kFrameTimer);
  const std::optional<ShowFrame> from = current_;
  current_ = frame;
  // Drawn before the move's clock starts, so a picture not drawn ahead costs none of the move.
  if (frame.kind == ShowFrame::Kind::kSlide) cache_.picture(frame);
  motion_ = motionFor(frame);
  if (from && from->kind == ShowFrame::Kind::kSlide) motion_.from = from;
  if (motion_.running) SetTimer(hwnd_, kFrameTimer, kFrameMilliseconds, nullptr);
  KillTimer(hwnd_, kAdvanceTimer);
  if (frame.advanceAfterSeconds >= 0) {
    const double seconds = std::min(kLongestAdvanceSeconds, frame.advanceAfterSeconds + motion_.seconds);
    SetTimer(hwnd_, kAdvanceTimer, std::max<UINT>(1, static_cast<UINT>(seconds * 1000)), nullptr);
  }
  keepReachable();
  InvalidateRect(hwnd_, nullptr, FALSE);
  PostMessageW(hwnd_, kDrawAheadMessage, 0, 0);
}

Motion FullScreenShow::motionFor(const ShowFrame& frame) const {
  Motion m;
  if (frame.kind != ShowFrame::Kind::kSlide) return m;
  if (frame.entry == ShowFrame::Entry::kTransition) {
    const SlideTiming timing = deck_.timing(frame.slide);
    m.kind = drawnTransition(timing.transition);
    m.direction = timing.direction;
    m.seconds = timing.transitionSeconds;
  } else if (frame.entry == ShowFrame::Entry::kBuild) {
    const BuildMotion build = buildMotion(clickTimeline(deck_.builds(frame.slide), frame.clickState));
    m.kind = build.kind;
    m.direction = build.direction;
    m.seconds = build.seconds;
  }
  m.running = m.kind != TransitionKind::kCut && m.seconds > 0;
  m.seconds = m.running ? std::min(m.seconds, kLongestMotionSeconds) : 0;
  m.started = GetTickCount64();
  return m;
}

// Keeps the pictures on screen and those one step away; the others go.
void FullScreenShow::keepReachable() {
  std::vector<ShowFrame> keep = show_.reachable();
  if (current_) keep.push_back(*current_);
  if (motion_.from) keep.push_back(*motion_.from);
  cache_.keepOnly(keep);
}

// One picture per message, so that input between them is answered at once.
void FullScreenShow::drawAhead() {
  for (const ShowFrame& frame : show_.reachable()) {
    if (cache_.holds(frame)) continue;
    cache_.picture(frame);
    PostMessageW(hwnd_, kDrawAheadMessage, 0, 0);
    return;
  }
}

void FullScreenShow::tick() {
  if (motion_.running && (GetTickCount64() - motion_.started) / 1000.0 >= motion_.seconds) {
    motion_.running = false;
    KillTimer(hwnd_, kFrameTimer);
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void FullScreenShow::openMenu(const std::vector<MenuItem>& menu) {
  UniqueMenu popup(CreatePopupMenu());
  if (!popup) return;
  menuCommands_.clear();
  appendMenu(popup.get(), menu);
  POINT at{};
  GetCursorPos(&at);
  const UINT id = static_cast<UINT>(
      TrackPopupMenu(popup.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, hwnd_, nullptr));
  // The choice is made once the menu's own loop has ended, not inside the show's call.
  if (id >= kFirstMenuId) PostMessageW(hwnd_, kMenuChoiceMessage, id - kFirstMenuId, 0);
}

void FullScreenShow::appendMenu(HMENU menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& item : items) {
    const std::wstring text = gbk::wideOrEmpty(item.text);
    UINT flags = MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED) | (item.checked ? MF_CHECKED : MF_UNCHECKED);
    if (!item.items.empty()) {
      HMENU sub = CreatePopupMenu();  // owned by menu once appended
      if (!sub) continue;
      appendMenu(sub, item.items);
      AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
      continue;
    }
    menuCommands_.push_back(item.command);
    AppendMenuW(menu, flags, kFirstMenuId + menuCommands_.size() - 1, text.c_str());
  }
}

void FullScreenShow::openWebAddress(const std::string& address) {
  const std::wstring wide = gbk::wideOrEmpty(address);
  if (!wide.empty()) ShellExecuteW(hwnd_, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void FullScreenShow::endShow() { DestroyWindow(hwnd_); }

// Drawn off screen first, so a move does not flicker.
void FullScreenShow::paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client{};
  GetClientRect(hwnd_, &client);
  UniqueDc buffer(CreateCompatibleDC(dc));
  UniqueBitmap surface(CreateCompatibleBitmap(dc, client.right, client.bottom));
  HDC target = buffer && surface ? buffer.get() : dc;
  HGDIOBJ old = buffer && surface ? SelectObject(buffer.get(), surface.get()) : nullptr;
  FillRect(target, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (current_ && current_->kind == ShowFrame::Kind::kEnd) {
    drawEndText(target, client, kEndScreenText);
  } else if (current_) {
    paintSlides(target);
  }
  if (target != dc) {
    BitBlt(dc, 0, 0, client.right, client.bottom, target, 0, 0, SRCCOPY);
    SelectObject(buffer.get(), old);
  }
  EndPaint(hwnd_, &ps);
  if (current_) timings_.painted(current_->kind == ShowFrame::Kind::kSlide);
}

// The slide on screen, or the two pictures of a move part way through.
void FullScreenShow::paintSlides(HDC dc) {
  const int width = slideRect_.right - slideRect_.left, height = slideRect_.bottom - slideRect_.top;
  const PixelRect whole{0, 0, width, height};
  if (!motion_.running) {
    drawPicture(dc, cache_.picture(*current_), slideRect_, whole, whole, 1);
    return;
  }
  const double progress = (GetTickCount64() - motion_.started) / 1000.0 / motion_.seconds;
  const TransitionPicture p = transitionAt(motion_.kind, progress, width, height, motion_.direction);
  if (motion_.from) drawPicture(dc, cache_.picture(*motion_.from), slideRect_, p.oldAt, whole, 1);
  drawPicture(dc, cache_.picture(*current_), slideRect_, p.newAt, p.newClip, p.newAlpha);
}

}  // namespace

int runShowOnDeck(const ShowDeck& deck, int startSlide, ShowDrawing& drawing) {
  FullScreenShow window(deck, drawing);
  return window.run(startSlide);
}

}  // namespace show::program
