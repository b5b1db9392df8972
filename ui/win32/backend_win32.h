// The Win32 backend's parts: one native window per control, made and ended in backend_win32.cpp,
// kept in step with the model in backend_mirror_win32.cpp, its input turned into model events in
// backend_input_win32.cpp. Only those three include this.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ui/toolkit.h"
#include "ui/win32/browser_host.h"
#include "ui/win32/win32_ui.h"

namespace ui::win32ui {

inline constexpr UINT kApplyMessage = WM_APP + 1;  // property changes queued by other threads
inline constexpr UINT kPostMessage = WM_APP + 2;   // work posted to the user-interface thread
inline constexpr UINT kQuitMessage = WM_APP + 3;
// Sent to top windows when they move to a monitor of another scale (Windows 8.1 and later).
inline constexpr UINT kDpiChangedMessage = 0x02E0;
inline constexpr int kFirstChildId = 100;
inline constexpr UINT_PTR kFirstTimerId = 1000;
// A combo box's native window reaches below its model height by this much: the list drops there.
inline constexpr int kComboListHeight = 200;

// The native window's text: a page control names its current page, so that tools reading the
// screen (and the end-to-end driver) can tell which page shows.
std::string nativeText(Kind kind, const ControlProps& p);

struct Native {
  HWND hwnd = nullptr;
  bool hot = false;
  bool pressed = false;
  // A picture button's pictures (normal, hot, pressed) and the bytes they were decoded from.
  DecodedPicture pictures[3];
  ByteSet decodedFrom[3];
  // The window's background picture, decoded when the property changes rather than at each paint.
  DecodedPicture backPicture;
  std::unique_ptr<BrowserHost> browser;  // web-browser boxes whose control could be created
};

struct WindowNatives {
  std::vector<Native> controls;  // by control id; 0 is the window
};

class Win32Backend;

// What a native window's user data points at.
struct Binding {
  Win32Backend* backend;
  Window* window;
  int id;
};

class Win32Backend final : public Backend {
 public:
  Win32Backend();
  ~Win32Backend() override;

  void createWindow(Window& window) override;
  void showWindow(Window& window) override;
  void destroyWindow(Window& window) override;
  void controlAdded(Window& window, int id) override;
  void propertyChanged(Window& window, int id, Prop prop) override;
  void zOrderChanged(Window& window, int id) override;
  void setFocus(Window& window, int id) override;
  void setXpLook(int scheme) override;
  void sendMessage(Window& window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  std::uintptr_t nativeHandle(Window& window) override;
  bool onUiThread() const override { return GetCurrentThreadId() == uiThread_; }
  void post(std::function<void()> f) override;
  int runLoop() override;
  void quit(int exitCode) override;

  LRESULT handle(Binding& b, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT handleQueue(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  struct Pending {
    Window* window;
    int id;
    Prop prop;
  };

  // Lifecycle (backend_win32.cpp).
  void registerClasses();
  void createNative(Window& window, int id);
  void setUpStandardControl(HWND hwnd, Kind kind, const ControlProps& p);
  void createBrowser(Window& window, int id, const std::string& address);
  void runPosted();
  Native* native(Window& window, int id);
  HWND parentHwnd(Window& window, int id);

  // The property mirror (backend_mirror_win32.cpp).
  void apply(Window& window, int id, Prop prop);
  void applyTimer(Window& window, int id);
  void applyVisible(Window& window, int id, HWND hwnd);
  void applyTextAndState(Window& window, int id, HWND hwnd, Prop prop);
  void applyChoice(Window& window, int id, HWND hwnd, Prop prop);
  void applyPage(Window& window, int id, HWND hwnd);
  void applyPosition(Window& window, int id, HWND hwnd);
  void applyBackground(Window& window, int id, HWND hwnd, Prop prop);
  void applyPending();
  void place(Window& window, int id);
  void relayoutAll();
  void updateVisibility(Window& window, int id);
  bool shownOnScreen(Window& window, int id);
  void updatePictures(Window& window, int id);
  void updateBackPicture(Window& window);
  void paint(Window& window, int id, HWND hwnd);
  void paintBackground(Window& window, HDC dc, const RECT& client);
  // A window with an owner shows as its model says while its owner is not minimised.
  void showOwnedWindow(Window& window);
  void centre(Window& window);
  Colour surroundColour(Window& window, int id);

  // Input (backend_input_win32.cpp).
  LRESULT onControlColour(Window& window, int id, HDC dc, HWND child);
  LRESULT onMouseMove(Window& window, int id, HWND hwnd, LPARAM lParam);
  LRESULT onMouseLeave(Window& window, int id, HWND hwnd);
  LRESULT onLeftDown(Window& window, int id, HWND hwnd, LPARAM lParam);
  LRESULT onLeftUp(Window& window, int id, HWND hwnd, LPARAM lParam);
  LRESULT onMove(Window& window, HWND hwnd);
  LRESULT onSize(Window& window, WPARAM wParam);
  LRESULT onDpiChanged(HWND hwnd, WPARAM wParam, LPARAM lParam);
  // A click in a page control's header row shows the page whose tab was hit.
  void clickPageTab(Window& window, int id, HWND hwnd, POINT at);
  void raise(Window& window, int id, Event event, EventArgs args = {});
  void onCommand(Window& window, HWND child, int code);
  void onEditCommand(Window& window, int id, HWND child, int code);
  void showColourMenu(Window& window, int id);

  DWORD uiThread_;
  HWND queue_ = nullptr;
  std::map<Window*, WindowNatives> windows_;
  std::deque<std::unique_ptr<Binding>> bindings_;
  bool applying_ = false;  // natives are being set from the model: their notifications are not input
  std::mutex mutex_;
  std::vector<Pending> pending_;
  std::deque<std::function<void()>> posted_;
};

}  // namespace ui::win32ui
