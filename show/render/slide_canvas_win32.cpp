// A bitmap that slides are drawn onto.
#include "show/render/slide_canvas_win32.h"

namespace show::render {

Outcome<SlideCanvas> SlideCanvas::create(RenderFactories& factories, UINT width, UINT height) {
  if (!factories.valid()) return Failure{"cannot start Direct2D, DirectWrite or WIC", "", 0};
  // The 64-bit product keeps large sizes from overflowing: 70000 × 70000 does not fit in 32 bits
  // but is still caught here.
  if (width == 0 || height == 0 || std::uint64_t{width} * height > kMaxCanvasPixels) {
    return Failure{"the picture's size is out of bounds", "", 0};
  }
  ComPtr<IWICBitmap> bitmap;
  // Premultiplied BGRA, matching the render target's B8G8R8A8 premultiplied format below, so
  // Direct2D can draw into it directly.
  HRESULT hr = factories.wic->CreateBitmap(width, height, GUID_WICPixelFormat32bppPBGRA, WICBitmapCacheOnLoad,
                                           bitmap.put());
  if (FAILED(hr)) return Failure{"cannot make a bitmap for the slide", "", static_cast<int>(hr)};
  // 96 DPI, so that one unit of the target is one pixel.
  const auto properties = D2D1::RenderTargetProperties(
      D2D1_RENDER_TARGET_TYPE_DEFAULT, D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED),
      96.0f, 96.0f);
  ComPtr<ID2D1RenderTarget> target;
  hr = factories.d2d->CreateWicBitmapRenderTarget(bitmap.get(), properties, target.put());
  if (FAILED(hr)) return Failure{"cannot draw onto a bitmap with Direct2D", "", static_cast<int>(hr)};
  return SlideCanvas(factories, std::move(bitmap), std::move(target));
}

// The painter is bound to this one target for the canvas's whole life.
SlideCanvas::SlideCanvas(RenderFactories& factories, ComPtr<IWICBitmap> bitmap, ComPtr<ID2D1RenderTarget> target)
    : bitmap_(std::move(bitmap)), target_(std::move(target)), painter_(std::make_unique<D2dPainter>(factories)) {
  painter_->setTarget(target_.get());
}

// Each draw starts from white with the identity transform, so nothing from an earlier slide
// carries into this one. Direct2D reports drawing errors at EndDraw, which is why only its result
// is checked.
Status SlideCanvas::draw(const DisplayList& list) {
  target_->BeginDraw();
  target_->SetTransform(D2D1::Matrix3x2F::Identity());
  target_->Clear(D2D1::ColorF(D2D1::ColorF::White));
  painter_->paint(list);
  const HRESULT hr = target_->EndDraw();
  if (FAILED(hr)) return Failure{"cannot draw the slide", "", static_cast<int>(hr)};
  return {};
}

}  // namespace show::render
