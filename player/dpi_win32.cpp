// The screen's DPI for the player's windows, and drawing the 96-DPI layout at that scale.
#include <windows.h>

#include "core/os/gdi_owner_win32.h"
#include "player/dpi_scale.h"
#include "player/player_win32.h"

namespace player {
namespace {

// Looked up at run time: GetDpiForWindow and GetDpiForSystem exist from Windows 10 on.
template <class Fn>
Fn user32Function(const char* name) {
  HMODULE user = GetModuleHandleW(L"user32.dll");
  return user ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user, name))) : nullptr;
}

// Older systems tell through the screen's device context.
int screenDcDpi() {
  win32::UniqueWindowDc screen = win32::windowDc(nullptr);
  if (!screen) return dpi::kBaseDpi;
  return GetDeviceCaps(screen.get().dc, LOGPIXELSY);
}

}  // namespace

int windowDpi(HWND hwnd) {
  using ForWindow = UINT(WINAPI*)(HWND);
  using ForSystem = UINT(WINAPI*)();
  static const ForWindow forWindow = user32Function<ForWindow>("GetDpiForWindow");
  static const ForSystem forSystem = user32Function<ForSystem>("GetDpiForSystem");
  UINT value = 0;
  if (hwnd && forWindow) value = forWindow(hwnd);
  if (value == 0 && forSystem) value = forSystem();
  return dpi::sane(value ? static_cast<int>(value) : screenDcDpi());
}

LayoutScale::LayoutScale(HDC dc, int screenDpi) : dc_(dc) {
  if (dpi::sane(screenDpi) == dpi::kBaseDpi) return;
  // A world transform, not a stretched picture: text, lines and gradients are drawn at the
  // screen's own resolution, so nothing is blurred.
  oldMode_ = SetGraphicsMode(dc, GM_ADVANCED);
  const float factor = static_cast<float>(dpi::sane(screenDpi)) / dpi::kBaseDpi;
  XFORM scale{factor, 0, 0, factor, 0, 0};
  active_ = oldMode_ != 0 && SetWorldTransform(dc, &scale);
}

LayoutScale::~LayoutScale() {
  if (!active_) return;
  ModifyWorldTransform(dc_, nullptr, MWT_IDENTITY);
  SetGraphicsMode(dc_, oldMode_);
}

}  // namespace player
