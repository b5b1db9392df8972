// Display-list brushes as Direct2D brushes: solid, gradients, pictures and 8 x 8 patterns.
#include "show/render/d2d_brushes_win32.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "show/render/d2d_geometry_win32.h"

namespace show::render {
namespace {

// A picture tile's own size: one pixel is 1/96 inch, 9525 EMU.
constexpr double kEmuPerPixel = 9525;

// Turns the display list's stops into a Direct2D collection, clamping each position into 0 to 1 (a
// stop at 1.3 sits at 1). An empty list still yields a collection, from one stop of colour 0:
// every channel zero, so fully transparent. The result is null when creation fails, and the
// gradient makers then give up.
ComPtr<ID2D1GradientStopCollection> makeStops(ID2D1RenderTarget* target, const std::vector<GradientStop>& stops) {
  std::vector<D2D1_GRADIENT_STOP> d2dStops;
  for (const GradientStop& stop : stops) {
    d2dStops.push_back(D2D1::GradientStop(static_cast<float>(std::clamp(stop.position, 0.0, 1.0)), toColour(stop.colour)));
  }
  // Keeps CreateGradientStopCollection from being handed zero stops.
  if (d2dStops.empty()) d2dStops.push_back(D2D1::GradientStop(0, toColour(0)));
  ComPtr<ID2D1GradientStopCollection> collection;
  target->CreateGradientStopCollection(d2dStops.data(), static_cast<UINT32>(d2dStops.size()), collection.put());
  return collection;
}

ComPtr<ID2D1Brush> solid(ID2D1RenderTarget* target, Argb colour) {
  ComPtr<ID2D1SolidColorBrush> brush;
  target->CreateSolidColorBrush(toColour(colour), brush.put());
  return ComPtr<ID2D1Brush>(brush.release());
}

// The gradient line crosses the bounds' centre at the angle and spans the bounds' projection on it,
// so the first and last colours touch the bounds' outermost corners.
ComPtr<ID2D1Brush> linear(ID2D1RenderTarget* target, const LinearBrush& brush) {
  ComPtr<ID2D1GradientStopCollection> stops = makeStops(target, brush.stops);
  if (!stops) return {};
  // Worked example: at 0 degrees dx is 1 and dy is 0, so half is width / 2 and the line runs from
  // the left edge's middle to the right edge's middle. At 45 degrees on a 100 by 50 box, half is
  // (70.7 + 35.4) / 2, about 53.
  const double radians = brush.angle * std::numbers::pi / 180.0;
  const double dx = std::cos(radians), dy = std::sin(radians);
  const Rect& b = brush.bounds;
  const double half = (b.width * std::abs(dx) + b.height * std::abs(dy)) / 2;
  const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
  const auto properties = D2D1::LinearGradientBrushProperties(
      D2D1::Point2F(static_cast<float>(cx - dx * half), static_cast<float>(cy - dy * half)),
      D2D1::Point2F(static_cast<float>(cx + dx * half), static_cast<float>(cy + dy * half)));
  ComPtr<ID2D1LinearGradientBrush> made;
  target->CreateLinearGradientBrush(properties, stops.get(), made.put());
  return ComPtr<ID2D1Brush>(made.release());
}

// An ellipse around the focus that reaches the bounds' farthest corner carries the last colour.
ComPtr<ID2D1Brush> radial(ID2D1RenderTarget* target, const RadialBrush& brush) {
  ComPtr<ID2D1GradientStopCollection> stops = makeStops(target, brush.stops);
  if (!stops) return {};
  const Rect& b = brush.bounds;
  // Each reach is the focus's distance to the farther edge on that axis. Scaling both by the
  // square root of two puts the corner (reachX, reachY) exactly on the ellipse, since 1/2 + 1/2 =
  // 1. Example: a focus at the centre of a 200 by 50 box gives radii of about 141 and 35; a radius
  // is never below 1.
  const double reachX = std::max(std::abs(brush.focus.x - b.x), std::abs(b.x + b.width - brush.focus.x));
  const double reachY = std::max(std::abs(brush.focus.y - b.y), std::abs(b.y + b.height - brush.focus.y));
  const auto properties = D2D1::RadialGradientBrushProperties(
      D2D1::Point2F(static_cast<float>(brush.focus.x), static_cast<float>(brush.focus.y)), D2D1::Point2F(0, 0),
      static_cast<float>(std::max(reachX * std::numbers::sqrt2, 1.0)),
      static_cast<float>(std::max(reachY * std::numbers::sqrt2, 1.0)));
  ComPtr<ID2D1RadialGradientBrush> made;
  target->CreateRadialGradientBrush(properties, stops.get(), made.put());
  return ComPtr<ID2D1Brush>(made.release());
}

// Stretched: the picture's part left after the crop covers the bounds. Tiled: the picture at its
// own size times the scales repeats from the bounds' origin.
ComPtr<ID2D1Brush> picture(ID2D1RenderTarget* target, const PictureBrush& brush, PictureCache& pictures) {
  if (!brush.image) return {};
  ID2D1Bitmap* bitmap = pictures.bitmap(target, *brush.image);
  if (!bitmap) return {};
  const D2D1_SIZE_U size = bitmap->GetPixelSize();
  const D2D1_SIZE_F dips = bitmap->GetSize();  // bitmap brushes draw at the bitmap's size in DIPs
  // DIPs per bitmap pixel on each axis; a zero-sized bitmap counts as 1 so the divisions below
  // stay finite.
  const double perPixelX = size.width ? dips.width / size.width : 1, perPixelY = size.height ? dips.height / size.height : 1;
  D2D1_MATRIX_3X2_F place;
  const Rect& b = brush.bounds;
  if (brush.tile) {
    // One bitmap pixel covers kEmuPerPixel times the tile scale in path units, and dividing by
    // perPixel undoes the bitmap's DIP size. Example: a 96 DPI bitmap (perPixel 1) at scale 1 gets
    // sx = 9525.
    const double sx = kEmuPerPixel * brush.tileScaleX / perPixelX, sy = kEmuPerPixel * brush.tileScaleY / perPixelY;
    place = D2D1::Matrix3x2F(float(sx), 0, 0, float(sy), float(b.x), float(b.y));
  } else {
    // Pixels left after the crop fractions. Crops summing to 1 or more leave nothing, and no brush
    // is made.
    const double shownW = size.width * (1 - brush.crop.left - brush.crop.right);
    const double shownH = size.height * (1 - brush.crop.top - brush.crop.bottom);
    if (shownW <= 0 || shownH <= 0) return {};
    // sx stretches the shown part across the bounds. The offset then pushes the cropped-off left
    // and top parts out before b.x and b.y. Example: a 100 px bitmap with crop.left 0.25 into a
    // width of 150 gives shownW 75, sx 2 and an x offset of b.x - 50.
    const double sx = b.width / shownW / perPixelX, sy = b.height / shownH / perPixelY;
    place = D2D1::Matrix3x2F(float(sx), 0, 0, float(sy), float(b.x - brush.crop.left * size.width * perPixelX * sx),
                             float(b.y - brush.crop.top * size.height * perPixelY * sy));
  }
  // Tiles repeat by wrapping; a stretched picture clamps, extending its edge pixels beyond the
  // crop.
  const D2D1_EXTEND_MODE extend = brush.tile ? D2D1_EXTEND_MODE_WRAP : D2D1_EXTEND_MODE_CLAMP;
  ComPtr<ID2D1BitmapBrush> made;
  // The picture's alpha, clamped to 0 to 1, becomes the brush's opacity, and the placement becomes
  // its transform, which makeBrush later extends onto the slide.
  target->CreateBitmapBrush(bitmap, D2D1::BitmapBrushProperties(extend, extend, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR),
                            D2D1::BrushProperties(static_cast<float>(std::clamp(brush.alpha, 0.0, 1.0)), place),
                            made.put());
  return ComPtr<ID2D1Brush>(made.release());
}

// The bitmap below is premultiplied, so each colour channel is scaled by alpha / 255. Example:
// 0x80FF0000 gives a = 128 and red 255 * 128 / 255 = 128, so 0x80800000.
std::uint32_t premultiplied(Argb colour) {
  const std::uint32_t a = colour >> 24;
  auto channel = [&](int shift) { return ((colour >> shift) & 0xFF) * a / 255; };
  return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

// Eight by eight cells of one pixel each (1/96 inch on the slide), repeated.
ComPtr<ID2D1Brush> pattern(ID2D1RenderTarget* target, const PatternBrush& brush) {
  std::uint32_t cells[64];
  // Bit i of bits picks the colour of cell i: the foreground when set, the background when clear.
  // With the pitch of 32 bytes below, cells run row by row, eight to a row.
  for (int i = 0; i < 64; ++i) cells[i] = premultiplied((brush.bits >> i) & 1 ? brush.foreground : brush.background);
  ComPtr<ID2D1Bitmap> bitmap;
  const auto format = D2D1::PixelFormat(DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED);
  if (FAILED(target->CreateBitmap(D2D1::SizeU(8, 8), cells, 8 * 4, D2D1::BitmapProperties(format), bitmap.put()))) {
    return {};
  }
  const D2D1_SIZE_F dips = bitmap->GetSize();
  // Scales the bitmap so its eight cells span 8 * 9525 path units. At 96 DPI the bitmap is 8 DIPs
  // wide and the scale is 9525. A zero width falls back to 8.
  const float scale = static_cast<float>(kEmuPerPixel * 8 / (dips.width > 0 ? dips.width : 8));
  ComPtr<ID2D1BitmapBrush> made;
  target->CreateBitmapBrush(bitmap.get(),
                            D2D1::BitmapBrushProperties(D2D1_EXTEND_MODE_WRAP, D2D1_EXTEND_MODE_WRAP,
                                                        D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR),
                            D2D1::BrushProperties(1.0f, D2D1::Matrix3x2F::Scale(scale, scale)), made.put());
  return ComPtr<ID2D1Brush>(made.release());
}

}  // namespace

// Unpacks the ARGB bytes into straight (not premultiplied) floats, with alpha taken from the top
// byte.
D2D1_COLOR_F toColour(Argb colour) {
  return D2D1::ColorF(((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f,
                      (colour >> 24) / 255.0f);
}

ComPtr<ID2D1Brush> makeBrush(ID2D1RenderTarget* target, const Brush& brush, const D2D1_MATRIX_3X2_F& toSlide,
                             PictureCache& pictures) {
  ComPtr<ID2D1Brush> made;
  // A solid colour does not depend on position, so it skips the transform below.
  if (const auto* s = std::get_if<SolidBrush>(&brush)) return solid(target, s->colour);
  if (const auto* l = std::get_if<LinearBrush>(&brush)) made = linear(target, *l);
  if (const auto* r = std::get_if<RadialBrush>(&brush)) made = radial(target, *r);
  if (const auto* p = std::get_if<PictureBrush>(&brush)) made = picture(target, *p, pictures);
  if (const auto* p = std::get_if<PatternBrush>(&brush)) made = pattern(target, *p);
  if (!made) return {};
  D2D1_MATRIX_3X2_F own;
  // The brush's own placement is applied first and toSlide second, so bounds in the path's
  // coordinates turn and move with the shape.
  made->GetTransform(&own);
  made->SetTransform(combine(own, toSlide));
  return made;
}

}  // namespace show::render
