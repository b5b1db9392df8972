// A bitmap that slides are drawn onto, one after another, for writing them as pictures.
#pragma once

#include <windows.h>
#include <d2d1.h>
#include <wincodec.h>

#include "core/base/failure.h"
#include "show/render/com_owner_win32.h"
#include "show/render/d2d_painter_win32.h"

namespace show::render {

// The most pixels a canvas holds (256 MiB of them).
inline constexpr std::uint64_t kMaxCanvasPixels = 8192ull * 8192;

class SlideCanvas {
 public:
  // A canvas of width x height pixels. Fails when Direct2D cannot draw onto a bitmap (under Wine
  // that needs a display: its Direct2D draws through Direct3D).
  static Outcome<SlideCanvas> create(RenderFactories& factories, UINT width, UINT height);

  // Draws the list over white, replacing what the canvas held. Fails when the drawing as a whole
  // failed; items that failed alone are skipped.
  Status draw(const DisplayList& list);
  IWICBitmap* bitmap() const { return bitmap_.get(); }

 private:
  SlideCanvas(RenderFactories& factories, ComPtr<IWICBitmap> bitmap, ComPtr<ID2D1RenderTarget> target);

  ComPtr<IWICBitmap> bitmap_;
  ComPtr<ID2D1RenderTarget> target_;
  std::unique_ptr<D2dPainter> painter_;  // held by pointer so the canvas can move
};

}  // namespace show::render
