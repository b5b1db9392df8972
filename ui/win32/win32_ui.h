// Shared pieces of the Win32 backend: text conversion, fonts, decoded pictures and drawing.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "core/base/byte_set.h"
#include "ui/control.h"
#include "ui/win32/win32_resources.h"

namespace ui::win32ui {

std::wstring wide(std::string_view gbkText);
std::string narrow(std::wstring_view wideText);

// Templates, the model and the tests speak in pixels at 96 DPI; the screen may have more. These turn
// model pixels into screen pixels and back at the present DPI (96 leaves every value as it is).
int screenDpi();
void setScreenDpi(int dpi);
inline int scaled(int modelPixels) { return MulDiv(modelPixels, screenDpi(), 96); }
inline int unscaled(int screenPixels) { return MulDiv(screenPixels, 96, screenDpi()); }
// The DPI the system gives the program at start (the primary monitor's for a per-monitor aware program).
int systemDpi();
// The DPI of the monitor a window is on; the system DPI where the system cannot tell.
int windowDpi(HWND hwnd);

// Fonts by name, character height and weight at the present DPI, made once and kept for the
// program's life.
HFONT fontFor(const Font& font);

// A picture decoded into a 32-bit bitmap, kept for as long as its bytes stay the same.
struct DecodedPicture {
  UniqueBitmap bitmap;
  int width = 0;
  int height = 0;
};

// A JPEG (or any format the system's imaging component reads) as a bitmap; no bitmap when the
// bytes are empty or cannot be decoded.
DecodedPicture decodePicture(const ByteSet& bytes);
// How many pictures this process has decoded so far, so that tests can see painting decode none.
std::size_t picturesDecoded();

// Fills rect with the three-colour gradient: top to bottom (mode 1) or left to right (mode 2).
void fillGradient(HDC dc, const RECT& rect, const Gradient& gradient);

void fillSolid(HDC dc, const RECT& rect, Colour colour);

// Draws the custom-drawn kinds (labels, links, shapes, page controls, picture buttons, colour
// pickers, browser panels). hot and pressed are the mouse state; surround is the parent's colour.
struct PaintState {
  bool hot = false;
  bool pressed = false;
  Colour surround = 0;
  const DecodedPicture* pictures[3] = {nullptr, nullptr, nullptr};  // normal, hot, pressed
};
void paintControl(HDC dc, const RECT& client, Kind kind, const ControlProps& props, const PaintState& state);

// Height of the header row a page control shows when its headers are not hidden.
inline constexpr int kPageHeaderHeight = 22;

}  // namespace ui::win32ui
