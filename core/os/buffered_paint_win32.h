// One WM_PAINT drawn off screen and copied onto the window at its end, so a repaint never flickers.
#pragma once

#include <windows.h>

#include "core/os/gdi_owner_win32.h"

namespace win32 {

class BufferedPaint {
 public:
  // Begins painting window into a buffer the size of its client area.
  explicit BufferedPaint(HWND window) : paint_(beginPaint(window)) {
    GetClientRect(window, &area_);
    makeBuffer();
  }
  // Begins painting window into a buffer of width x height, drawn at its top-left corner.
  BufferedPaint(HWND window, int width, int height) : paint_(beginPaint(window)), area_{0, 0, width, height} {
    makeBuffer();
  }
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;
  // Copies the buffer onto the window; the owners then free it and end the paint.
  ~BufferedPaint() {
    if (buffered()) BitBlt(screen(), 0, 0, area_.right, area_.bottom, memory_.get(), 0, 0, SRCCOPY);
  }

  // Where to draw: the buffer, or the window itself when no buffer could be made.
  HDC dc() const { return buffered() ? memory_.get() : screen(); }
  // The area drawn, from (0, 0).
  const RECT& area() const { return area_; }

 private:
  HDC screen() const { return paint_.get().paint.hdc; }
  bool buffered() const { return canvasSelected_.valid(); }
  void makeBuffer() {
    if (!paint_) return;
    memory_.reset(CreateCompatibleDC(screen()));
    canvas_.reset(CreateCompatibleBitmap(screen(), area_.right, area_.bottom));
    if (memory_ && canvas_) canvasSelected_ = select(memory_.get(), canvas_.get());
  }

  // Declared in the order they are made; they end in the reverse one.
  UniquePaint paint_;
  RECT area_{};
  UniqueMemoryDc memory_;
  UniqueBitmap canvas_;
  Selection canvasSelected_;
};

}  // namespace win32
