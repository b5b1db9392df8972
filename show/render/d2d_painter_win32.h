// The slide painter for Windows: draws a display list onto any Direct2D render target (a WIC
// bitmap for pictures of slides, a window or a device context for the show).
#pragma once

#include <windows.h>
#include <d2d1.h>
#include <wincodec.h>

#include <memory>
#include <vector>

#include "show/painter.h"
#include "core/os/com_owner_win32.h"
#include "show/render/dwrite_fonts_win32.h"
#include "show/render/picture_cache_win32.h"

namespace show::render {

// The factories every drawing needs, made once per program.
struct RenderFactories {
  ComPtr<ID2D1Factory> d2d;
  ComPtr<IWICImagingFactory> wic;
  std::unique_ptr<DwriteFonts> fonts;

  // Needs COM started on the calling thread. Null members when a factory cannot be made.
  static RenderFactories create();
  bool valid() const { return d2d && wic && fonts; }
};

class D2dPainter : public Painter {
 public:
  // factories outlive the painter.
  explicit D2dPainter(RenderFactories& factories);

  // Draws onto target from now on, the slide scaled onto the target's whole size. Bitmaps made for
  // an earlier target are dropped (a window's target is made anew when its device is lost).
  void setTarget(ID2D1RenderTarget* target);

  // Draws between the caller's BeginDraw and EndDraw on the target.
  void paint(const DisplayList& list) override;

 private:
  // A clip along the axes is the target's own; any other shape draws what it holds onto a
  // bitmap of the target's size, which the clip's shape then fills (layers with geometric masks
  // do not clip under Wine).
  struct Clip {
    enum class Kind { kAxisAligned, kShape, kNone } kind = Kind::kNone;
    ComPtr<ID2D1BitmapRenderTarget> offscreen;
    ComPtr<ID2D1RenderTarget> outer;
    ComPtr<ID2D1Geometry> shape;
  };

  void fill(const FillPath& item);
  void stroke(const StrokePath& item);
  void image(const DrawImage& item);
  void metafile(const DrawMetafile& item);
  void text(const DrawTextRun& item);
  void pushClip(const PushClip& item);
  void popClip();
  void drawCropped(ID2D1Bitmap* bitmap, const Rect& bounds, const Crop& crop, const Transform& transform, double alpha);

  RenderFactories& factories_;
  PictureCache pictures_;
  ComPtr<ID2D1RenderTarget> target_;
  D2D1_MATRIX_3X2_F slideToTarget_ = D2D1::Matrix3x2F::Identity();
  double scale_ = 1;  // target units per EMU
  std::vector<Clip> clips_;
};

}  // namespace show::render
