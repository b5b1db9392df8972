// Text items drawn with DirectWrite layouts, the first line's baseline on the item's origin.
#include <algorithm>

#include "show/render/d2d_brushes_win32.h"
#include "show/render/d2d_geometry_win32.h"
#include "show/render/d2d_painter_win32.h"
#include "show/units.h"

namespace show::render {
namespace {


}  // namespace

// Text is laid out in points, the units the fonts were measured in, and scaled onto the slide.
void D2dPainter::text(const DrawTextRun& item) {
  // The font's format comes from the fonts cache; with no format, or no text, nothing is drawn.
  IDWriteTextFormat* format = factories_.fonts->format(item.font);
  if (item.text.empty() || !format) return;
  // Copies each element of the text into a wide character, one for one.
  const std::wstring wideText(item.text.begin(), item.text.end());
  ComPtr<IDWriteTextLayout> layout;
  // The layout box is a million points each way rather than the item's width.
  if (FAILED(factories_.fonts->factory()->CreateTextLayout(wideText.data(), static_cast<UINT32>(wideText.size()),
                                                            format, 1e6f, 1e6f, layout.put()))) {
    return;
  }
  const DWRITE_TEXT_RANGE all{0, static_cast<UINT32>(wideText.size())};
  if (item.underline) layout->SetUnderline(TRUE, all);
  if (item.strike) layout->SetStrikethrough(TRUE, all);
  DWRITE_LINE_METRICS line{};
  UINT32 lines = 0;
  // Only the first line's metrics are read; if the call fails, line stays zeroed and the baseline
  // offset is 0.
  layout->GetLineMetrics(&line, 1, &lines);

  const D2D1_MATRIX_3X2_F pointsToItem = D2D1::Matrix3x2F::Scale(float(kEmuPerPoint), float(kEmuPerPoint));
  // Points are scaled to path units by kEmuPerPoint, then carried through the item's transform and
  // onto the target, so x and top below are in points.
  target_->SetTransform(combine(pointsToItem, combine(toMatrix(item.transform), slideToTarget_)));
  const float x = static_cast<float>(item.origin.x / kEmuPerPoint);
  // DrawTextLayout places the layout's top, so the first line's baseline offset is subtracted to
  // land the baseline on the origin.
  const float top = static_cast<float>(item.origin.y / kEmuPerPoint) - line.baseline;
  // The highlight is drawn only when its alpha byte is nonzero. It spans the item's width, with a
  // negative width counting as 0, and is as tall as the first line.
  if (item.highlight >> 24) {
    ComPtr<ID2D1SolidColorBrush> marker;
    target_->CreateSolidColorBrush(toColour(item.highlight), marker.put());
    const float width = static_cast<float>(std::max(item.width, 0.0) / kEmuPerPoint);
    if (marker) target_->FillRectangle(D2D1::RectF(x, top, x + width, top + line.height), marker.get());
  }
  ComPtr<ID2D1SolidColorBrush> ink;
  target_->CreateSolidColorBrush(toColour(item.colour), ink.put());
  if (ink) target_->DrawTextLayout(D2D1::Point2F(x, top), layout.get(), ink.get());
}

}  // namespace show::render
