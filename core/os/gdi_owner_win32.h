// One-line owners for drawing resources: GDI objects, device contexts, a paint's device context and
// objects selected into a context. The window toolkit and the player both draw with these.
#pragma once

#include <windows.h>

#include "core/base/unique_resource.h"

namespace win32 {

using UniqueGdiObject = UniqueResource<HGDIOBJ, DeleteObject>;
using UniqueBitmap = UniqueResource<HBITMAP, DeleteObject>;
using UniqueFont = UniqueResource<HFONT, DeleteObject>;
using UniqueBrush = UniqueResource<HBRUSH, DeleteObject>;
// A device context made by CreateCompatibleDC.
using UniqueMemoryDc = UniqueResource<HDC, DeleteDC>;

// A device context from GetDC, which only the window it came from can release.
struct WindowDcHandle {
  HWND window = nullptr;
  HDC dc = nullptr;
};
struct WindowDcTraits {
  using Handle = WindowDcHandle;
  static Handle invalid() { return {}; }
  static bool valid(const Handle& h) { return h.dc != nullptr; }
  static void close(const Handle& h) { ReleaseDC(h.window, h.dc); }
};
using UniqueWindowDc = Unique<WindowDcTraits>;

// The device context of window (of the screen for null).
inline UniqueWindowDc windowDc(HWND window) { return UniqueWindowDc(WindowDcHandle{window, GetDC(window)}); }

// The device context of one WM_PAINT, ended once.
struct PaintHandle {
  HWND window = nullptr;
  PAINTSTRUCT paint{};
};
struct PaintTraits {
  using Handle = PaintHandle;
  static Handle invalid() { return {}; }
  static bool valid(const Handle& h) { return h.paint.hdc != nullptr; }
  static void close(const Handle& h) { EndPaint(h.window, &h.paint); }
};
using UniquePaint = Unique<PaintTraits>;

// Begins painting window; its device context is get().paint.hdc.
inline UniquePaint beginPaint(HWND window) {
  PaintHandle h{window, {}};
  BeginPaint(window, &h.paint);
  return UniquePaint(h);
}

// An object selected into a device context: ending the selection puts back what was there before.
struct SelectionHandle {
  HDC dc = nullptr;
  HGDIOBJ previous = nullptr;
};
struct SelectionTraits {
  using Handle = SelectionHandle;
  static Handle invalid() { return {}; }
  // SelectObject answers null (or HGDI_ERROR for regions) when it fails; nothing is to be put back.
  static bool valid(const Handle& h) { return h.dc != nullptr && h.previous != nullptr && h.previous != HGDI_ERROR; }
  static void close(const Handle& h) { SelectObject(h.dc, h.previous); }
};
using Selection = Unique<SelectionTraits>;

// Selects object into dc until the returned owner ends.
[[nodiscard]] inline Selection select(HDC dc, HGDIOBJ object) {
  return Selection(SelectionHandle{dc, SelectObject(dc, object)});
}

}  // namespace win32
