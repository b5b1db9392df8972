// Clips of the painter: along the axes by the target, any other shape through a bitmap.
#include "show/render/d2d_brushes_win32.h"
#include "show/render/d2d_geometry_win32.h"
#include "show/render/d2d_painter_win32.h"

namespace show::render {

void D2dPainter::pushClip(const PushClip& item) {
  target_->SetTransform(slideToTarget_);
  Clip clip;
  D2D1_RECT_F box;
  if (axisAlignedBox(item.path, item.transform, &box)) {
    target_->PushAxisAlignedClip(box, D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
    clip.kind = Clip::Kind::kAxisAligned;
    clips_.push_back(std::move(clip));
    return;
  }
  clip.shape = makeSlideGeometry(factories_.d2d.get(), item.path, item.transform);
  if (clip.shape && SUCCEEDED(target_->CreateCompatibleRenderTarget(clip.offscreen.put()))) {
    clip.kind = Clip::Kind::kShape;
    clip.outer = std::move(target_);
    target_ = share<ID2D1RenderTarget>(clip.offscreen.get());
    target_->BeginDraw();
    target_->Clear(D2D1::ColorF(0, 0, 0, 0));
    target_->SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE);
  }
  // A shape that cannot be made clips nothing; its PopClip still finds its partner.
  clips_.push_back(std::move(clip));
}

void D2dPainter::popClip() {
  if (clips_.empty()) return;  // an unmatched PopClip costs nothing
  Clip clip = std::move(clips_.back());
  clips_.pop_back();
  if (clip.kind == Clip::Kind::kAxisAligned) target_->PopAxisAlignedClip();
  if (clip.kind != Clip::Kind::kShape) return;
  target_->EndDraw();
  target_ = std::move(clip.outer);
  ComPtr<ID2D1Bitmap> drawn;
  ComPtr<ID2D1BitmapBrush> brush;
  if (FAILED(clip.offscreen->GetBitmap(drawn.put())) ||
      FAILED(target_->CreateBitmapBrush(drawn.get(), brush.put()))) {
    return;
  }
  // The bitmap holds target pixels; the shape is in slide units, scaled onto the target.
  brush->SetTransform(D2D1::Matrix3x2F::Scale(static_cast<float>(1 / scale_), static_cast<float>(1 / scale_)));
  target_->SetTransform(slideToTarget_);
  target_->FillGeometry(clip.shape.get(), brush.get());
}

}  // namespace show::render
