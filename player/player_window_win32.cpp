// The standard window: 350 x 150 layout pixels scaled to the monitor's DPI, drawn by the look
// painter, draggable by its background; its bar follows the extraction on a worker thread, and
// "播放" plays on another so the window stays live.
#include <windows.h>
#include <objbase.h>
#include <windowsx.h>

#include <atomic>
#include <thread>

#include "core/os/buffered_paint_win32.h"
#include "core/os/system_error.h"
#include "player/dpi_scale.h"
#include "player/player_messages.h"
#include "player/player_screen.h"
#include "player/player_texts.h"
#include "player/player_win32.h"

namespace player {
namespace {

using player_layout::Part;

constexpr wchar_t kWindowClass[] = L"TervaloPlayer";
// Posted by the workers: the extraction moved on, the extraction ended, the show ended.
constexpr UINT kProgressMessage = WM_APP + 1;
constexpr UINT kExtractedMessage = WM_APP + 2;
constexpr UINT kPlayedMessage = WM_APP + 3;

class PlayerWindow {
 public:
  explicit PlayerWindow(const PlayerRun& run) : run_(run) {
    view_.title = run.file->parts.settings.title;
    view_.author = run.file->parts.settings.author;
    apply(preparingScreen(0, 1));
  }

  bool run();
  void attach(HWND hwnd) { hwnd_ = hwnd; }
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  enum class Stage { kExtracting, kReady, kPlaying, kEnded };

  // The workers' bodies: each posts its ending message to the window.
  void extract();
  void playShow();

  void apply(const PlayerScreen& screen) {
    view_.caption = screen.caption;
    view_.barWidth = screen.barWidth;
    view_.playEnabled = screen.playEnabled;
  }
  void paint();
  void onMouse(UINT message, LPARAM lParam);
  void onWorkerMessage(UINT message);
  void onExtracted();
  // The window's size at a new DPI, at the place the system suggests (null: where it stands).
  void applyDpi(int screenDpi, const RECT* suggested);
  // The layout part under a mouse position given in the window's pixels.
  Part partAtPoint(LPARAM lParam) const {
    return player_layout::partAt(dpi::unscaled(GET_X_LPARAM(lParam), dpi_), dpi::unscaled(GET_Y_LPARAM(lParam), dpi_));
  }
  void setHot(Part part);
  void onButtonUp(Part part);
  void play();
  void close();
  // Waits for the worker to end: its results are read only after that.
  void joinWorker() {
    if (worker_.joinable()) worker_.join();
  }

  const PlayerRun& run_;
  HWND hwnd_ = nullptr;
  int dpi_ = dpi::kBaseDpi;
  look::PlayerView view_;
  Stage stage_ = Stage::kExtracting;
  Part pressed_ = Part::kBackground;  // the part a press began on; background: none
  bool tracking_ = false;
  bool ok_ = true;

  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::atomic<std::uint64_t> done_{0};
  std::atomic<std::uint64_t> total_{1};
  ExtractResult extracted_;
  PlayResult played_ = PlayResult::kNoProgram;
};

bool PlayerWindow::run() {
  registerWindowClass(kWindowClass, forwardToOwner<PlayerWindow>);
  const BYTE alpha = windowAlphaOf(run_.look->opacity());
  dpi_ = windowDpi(nullptr);
  const int width = dpi::scaled(player_layout::kWidth, dpi_), height = dpi::scaled(player_layout::kHeight, dpi_);
  const POINT at = centredOnWorkArea(width, height);
  // A caption-less window that still has a taskbar button, which minimises and restores it.
  hwnd_ = CreateWindowExW(WS_EX_APPWINDOW | (alpha < 255 ? WS_EX_LAYERED : 0), kWindowClass, wide(view_.title).c_str(),
                          WS_POPUP | WS_MINIMIZEBOX | WS_SYSMENU, at.x, at.y, width, height, nullptr, nullptr,
                          GetModuleHandleW(nullptr), this);
  if (!hwnd_) {
    showMessage(nullptr, os::systemErrorText(os::lastSystemError()));
    return false;
  }
  // Centred on a monitor of another scale than the system's, it takes that monitor's.
  if (windowDpi(hwnd_) != dpi_) applyDpi(windowDpi(hwnd_), nullptr);
  if (alpha < 255) SetLayeredWindowAttributes(hwnd_, 0, alpha, LWA_ALPHA);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
  UpdateWindow(hwnd_);

  worker_ = std::thread([this] { extract(); });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  stop_ = true;
  joinWorker();
  return ok_;
}

void PlayerWindow::extract() {
  int shownPercent = -1;
  extracted_ = extractArchive(run_.file->archive, run_.folder, [&](std::uint64_t done, std::uint64_t total) {
    done_ = done;
    total_ = total;
    // One message per percent keeps the window's queue short whatever the archive holds.
    const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    if (percent != shownPercent) {
      shownPercent = percent;
      PostMessageW(hwnd_, kProgressMessage, 0, 0);
    }
    return !stop_;
  });
  PostMessageW(hwnd_, kExtractedMessage, 0, 0);
}

void PlayerWindow::playShow() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  played_ = playExtracted(run_);
  CoUninitialize();
  PostMessageW(hwnd_, kPlayedMessage, 0, 0);
}

LRESULT PlayerWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      paint();
      return 0;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      onMouse(message, lParam);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_SPACE) play();
      return 0;
    case kProgressMessage:
    case kExtractedMessage:
    case kPlayedMessage:
      onWorkerMessage(message);
      return 0;
    case kDpiChangedMessage:
      applyDpi(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      close();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

void PlayerWindow::onMouse(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
        tracking_ = TrackMouseEvent(&track);
      }
      setHot(partAtPoint(lParam));
      return;
    case WM_MOUSELEAVE:
      tracking_ = false;
      setHot(Part::kBackground);
      return;
    case WM_LBUTTONDOWN: {
      Part part = partAtPoint(lParam);
      if (part == Part::kBackground) {
        // The background moves the window, as its caption bar would.
        ReleaseCapture();
        SendMessageW(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return;
      }
      if (part == Part::kPlay && !view_.playEnabled) return;
      pressed_ = part;
      view_.playPressed = part == Part::kPlay;
      SetCapture(hwnd_);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return;
    }
    case WM_LBUTTONUP: {
      if (pressed_ == Part::kBackground) return;
      Part pressed = pressed_;
      pressed_ = Part::kBackground;
      view_.playPressed = false;
      ReleaseCapture();
      InvalidateRect(hwnd_, nullptr, FALSE);
      if (partAtPoint(lParam) == pressed) onButtonUp(pressed);
      return;
    }
    case WM_CAPTURECHANGED:
      pressed_ = Part::kBackground;
      view_.playPressed = false;
      InvalidateRect(hwnd_, nullptr, FALSE);
      return;
  }
}

void PlayerWindow::onWorkerMessage(UINT message) {
  if (message == kProgressMessage) {
    if (stage_ != Stage::kExtracting) return;
    apply(preparingScreen(done_, total_));
    InvalidateRect(hwnd_, nullptr, FALSE);
    return;
  }
  if (message == kExtractedMessage) {
    onExtracted();
    return;
  }
  joinWorker();
  stage_ = Stage::kEnded;
  if (played_ == PlayResult::kNoProgram) {
    ok_ = false;
    showMessage(nullptr, player_text::kNoProgram);
  }
  DestroyWindow(hwnd_);
}

void PlayerWindow::onExtracted() {
  joinWorker();
  if (stage_ != Stage::kExtracting) return;
  if (extracted_) {
    stage_ = Stage::kReady;
    apply(readyScreen());
    InvalidateRect(hwnd_, nullptr, FALSE);
    return;
  }
  std::string text = extractionMessage(extracted_, run_.folder);
  if (!text.empty()) {
    ok_ = false;
    showMessage(hwnd_, text);
  }
  stage_ = Stage::kEnded;
  DestroyWindow(hwnd_);
}

void PlayerWindow::applyDpi(int screenDpi, const RECT* suggested) {
  dpi_ = dpi::sane(screenDpi);
  RECT now{};
  GetWindowRect(hwnd_, &now);
  const POINT at = suggested ? POINT{suggested->left, suggested->top} : POINT{now.left, now.top};
  SetWindowPos(hwnd_, nullptr, at.x, at.y, dpi::scaled(player_layout::kWidth, dpi_),
               dpi::scaled(player_layout::kHeight, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void PlayerWindow::paint() {
  // Drawn off screen first, so the bar does not flicker as it moves.
  win32::BufferedPaint painting(hwnd_, dpi::scaled(player_layout::kWidth, dpi_),
                                dpi::scaled(player_layout::kHeight, dpi_));
  LayoutScale scale(painting.dc(), dpi_);
  look::paintPlayerWindow(painting.dc(), *run_.look, *run_.picture, view_);
}

void PlayerWindow::setHot(Part part) {
  if (part == view_.hot) return;
  view_.hot = part;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void PlayerWindow::onButtonUp(Part part) {
  if (part == Part::kMinimise) ShowWindow(hwnd_, SW_MINIMIZE);
  if (part == Part::kClose) close();
  if (part == Part::kPlay) play();
}

void PlayerWindow::play() {
  if (stage_ != Stage::kReady) return;
  stage_ = Stage::kPlaying;
  // The show takes the screen; the window has nothing more to say until it ends.
  ShowWindow(hwnd_, SW_HIDE);
  worker_ = std::thread([this] { playShow(); });
}

void PlayerWindow::close() {
  // While the show runs the window is hidden, and the player ends with the show.
  if (stage_ == Stage::kPlaying) return;
  stop_ = true;
  joinWorker();
  stage_ = Stage::kEnded;
  DestroyWindow(hwnd_);
}

}  // namespace

bool runStandardWindow(const PlayerRun& run) {
  PlayerWindow window(run);
  return window.run();
}

}  // namespace player
