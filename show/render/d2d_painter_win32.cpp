// The slide painter for Windows, on Direct2D, DirectWrite and WIC rather than GDI+: DirectWrite
// lays text out with the platform's own line breaking (Chinese rules included) and font fallback,
// and GDI+ proved unfit here (under Wine it crashed on one test metafile and left another blank).
// Metafiles alone go through GDI, into a bitmap the painter then draws.
#include "show/render/d2d_painter_win32.h"

#include <algorithm>
#include <cmath>

#include "show/render/d2d_brushes_win32.h"
#include "show/render/d2d_geometry_win32.h"
#include "show/render/dashes.h"

namespace show::render {
namespace {

D2D1_CAP_STYLE toCap(LineCap cap) {
  switch (cap) {
    case LineCap::kRound: return D2D1_CAP_STYLE_ROUND;
    case LineCap::kSquare: return D2D1_CAP_STYLE_SQUARE;
    case LineCap::kFlat: break;
  }
  return D2D1_CAP_STYLE_FLAT;
}

D2D1_LINE_JOIN toJoin(LineJoin join) {
  switch (join) {
    case LineJoin::kMiter: return D2D1_LINE_JOIN_MITER_OR_BEVEL;
    case LineJoin::kBevel: return D2D1_LINE_JOIN_BEVEL;
    case LineJoin::kRound: break;
  }
  return D2D1_LINE_JOIN_ROUND;
}

// Dashes arrive already cut (see dashes.h), so every stroke is drawn solid.
ComPtr<ID2D1StrokeStyle> makeStrokeStyle(ID2D1Factory* factory, const Pen& pen) {
  const D2D1_CAP_STYLE cap = toCap(pen.cap);
  const auto properties = D2D1::StrokeStyleProperties(cap, cap, cap, toJoin(pen.join), 10.0f);
  ComPtr<ID2D1StrokeStyle> style;
  factory->CreateStrokeStyle(properties, nullptr, 0, style.put());
  return style;
}

}  // namespace

RenderFactories RenderFactories::create() {
  RenderFactories made;
  D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr, putVoid(made.d2d));
  CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, putVoid(made.wic));
  made.fonts = DwriteFonts::create();
  return made;
}

D2dPainter::D2dPainter(RenderFactories& factories) : factories_(factories), pictures_(factories.wic.get()) {}

void D2dPainter::setTarget(ID2D1RenderTarget* target) {
  if (target == target_.get()) return;
  pictures_.forgetTargetBitmaps();
  target_ = share(target);
}

void D2dPainter::paint(const DisplayList& list) {
  if (!target_ || list.width <= 0 || list.height <= 0) return;
  const D2D1_SIZE_F size = target_->GetSize();
  scale_ = std::min(size.width / list.width, size.height / list.height);
  slideToTarget_ = D2D1::Matrix3x2F::Scale(static_cast<float>(scale_), static_cast<float>(scale_));
  target_->SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE);
  for (const DisplayItem& item : list.items) {
    std::visit(
        [this](const auto& it) {
          using T = std::decay_t<decltype(it)>;
          if constexpr (std::is_same_v<T, FillPath>) fill(it);
          if constexpr (std::is_same_v<T, StrokePath>) stroke(it);
          if constexpr (std::is_same_v<T, DrawImage>) image(it);
          if constexpr (std::is_same_v<T, DrawMetafile>) metafile(it);
          if constexpr (std::is_same_v<T, DrawTextRun>) text(it);
          if constexpr (std::is_same_v<T, PushClip>) pushClip(it);
          if constexpr (std::is_same_v<T, PopClip>) popClip();
        },
        item);
  }
  // A list that leaves clips pushed must not leave them on the target.
  while (!clips_.empty()) popClip();
  target_->SetTransform(D2D1::Matrix3x2F::Identity());
}

void D2dPainter::fill(const FillPath& item) {
  ComPtr<ID2D1Geometry> geometry = makeSlideGeometry(factories_.d2d.get(), item.path, item.transform);
  if (!geometry) return;
  ComPtr<ID2D1Brush> brush = makeBrush(target_.get(), item.brush, toMatrix(item.transform), pictures_);
  if (!brush) return;
  target_->SetTransform(slideToTarget_);
  target_->FillGeometry(geometry.get(), brush.get());
}

void D2dPainter::stroke(const StrokePath& item) {
  // The thinnest line still shows, as a hairline of one pixel.
  const double width = std::max(item.pen.width, 1.0 / scale_);
  ComPtr<ID2D1Geometry> geometry;
  if (item.pen.dashes.empty()) {
    geometry = makeSlideGeometry(factories_.d2d.get(), item.path, item.transform);
  } else {
    std::vector<double> pattern;
    for (double dash : item.pen.dashes) pattern.push_back(dash * width);
    // Chords of half a pixel follow a curve closely enough.
    const Path dashes = dashPath(item.path, item.transform, pattern, 0.5 / scale_);
    geometry = makeSlideGeometry(factories_.d2d.get(), dashes, Transform{});
  }
  if (!geometry) return;
  ComPtr<ID2D1SolidColorBrush> brush;
  target_->CreateSolidColorBrush(toColour(item.pen.colour), brush.put());
  ComPtr<ID2D1StrokeStyle> style = makeStrokeStyle(factories_.d2d.get(), item.pen);
  if (!brush) return;
  target_->SetTransform(slideToTarget_);
  target_->DrawGeometry(geometry.get(), brush.get(), static_cast<float>(width), style.get());
}

// Draws the part of bitmap left after crop into bounds. A negative crop pads the picture with
// nothing, so only the part of bounds the picture covers is drawn.
void D2dPainter::drawCropped(ID2D1Bitmap* bitmap, const Rect& bounds, const Crop& crop, const Transform& transform,
                             double alpha) {
  const double shownW = 1 - crop.left - crop.right, shownH = 1 - crop.top - crop.bottom;
  if (!bitmap || shownW <= 0 || shownH <= 0 || bounds.width <= 0 || bounds.height <= 0) return;
  const double u0 = std::max(crop.left, 0.0), u1 = std::min(1 - crop.right, 1.0);
  const double v0 = std::max(crop.top, 0.0), v1 = std::min(1 - crop.bottom, 1.0);
  if (u1 <= u0 || v1 <= v0) return;
  const auto at = [&](double u, double v) {
    return D2D1::Point2F(static_cast<float>(bounds.x + (u - crop.left) / shownW * bounds.width),
                         static_cast<float>(bounds.y + (v - crop.top) / shownH * bounds.height));
  };
  const D2D1_POINT_2F topLeft = at(u0, v0), bottomRight = at(u1, v1);
  const D2D1_SIZE_F size = bitmap->GetSize();
  const D2D1_RECT_F source = D2D1::RectF(static_cast<float>(u0 * size.width), static_cast<float>(v0 * size.height),
                                         static_cast<float>(u1 * size.width), static_cast<float>(v1 * size.height));
  target_->SetTransform(combine(toMatrix(transform), slideToTarget_));
  target_->DrawBitmap(bitmap, D2D1::RectF(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y),
                      static_cast<float>(std::clamp(alpha, 0.0, 1.0)), D2D1_BITMAP_INTERPOLATION_MODE_LINEAR, source);
}

void D2dPainter::image(const DrawImage& item) {
  if (!item.image) return;
  drawCropped(pictures_.bitmap(target_.get(), *item.image), item.bounds, item.crop, item.transform, item.alpha);
}

void D2dPainter::metafile(const DrawMetafile& item) {
  if (!item.metafile) return;
  // Played at the size the whole picture takes on the target, so that it is drawn sharp.
  const Transform& t = item.transform;
  const double shownW = 1 - item.crop.left - item.crop.right, shownH = 1 - item.crop.top - item.crop.bottom;
  if (shownW <= 0 || shownH <= 0) return;
  const double pixelsW = item.bounds.width * std::hypot(t.a, t.b) * scale_ / shownW;
  const double pixelsH = item.bounds.height * std::hypot(t.c, t.d) * scale_ / shownH;
  if (!(pixelsW >= 1 && pixelsH >= 1) || pixelsW > 1e6 || pixelsH > 1e6) return;
  ID2D1Bitmap* bitmap = pictures_.metafile(target_.get(), *item.metafile, static_cast<UINT>(std::ceil(pixelsW)),
                                           static_cast<UINT>(std::ceil(pixelsH)));
  drawCropped(bitmap, item.bounds, item.crop, item.transform, 1.0);
}

}  // namespace show::render
