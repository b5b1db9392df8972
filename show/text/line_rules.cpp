// Line heights, paragraph spacing, alignment, the bullet's gap and the vertical anchor.
#include "show/text/line_rules.h"

#include <algorithm>
#include <cmath>

#include "show/text/line_breaker.h"

namespace show {

// Metrics are in ems, so ems × points gives points and kEmuPerPoint turns that into EMU; a face
// whose ascent + descent + gap is 1.22 em gives 1.22 × 18 = 21.96 pt at 18 pt.
double singleLineHeight(const FontMetrics& metrics, double sizePoints) {
  return (metrics.ascent + metrics.descent + metrics.lineGap) * sizePoints * kEmuPerPoint;
}

FontMetrics bulletedLineMetrics(const FontMetrics& face) {
  // Descent and line gap are kept and only the ascent absorbs the difference, so the baseline
  // stays the same distance from the line's bottom: descent 0.25 and gap 0 give ascent 0.95.
  FontMetrics grown = face;
  grown.ascent = kBulletedLineEms - face.descent - face.lineGap;
  return grown;
}

double headerLineGap(double headerAscender, double headerDescender, double headerGap, double winAscent,
                     double winDescent) {
  // The header's descender is negative, below the baseline.
  return std::max(0.0, headerAscender - headerDescender + headerGap - (winAscent + winDescent));
}

double lineHeight(double singleHeight, const TextParagraph& paragraph, double reduction) {
  // Exact spacing wins over the share; reduction multiplies exact points but is subtracted from a
  // share, so share 1.5 with reduction 0.2 gives 1.3 single heights, and both clamp at 0.
  if (paragraph.lineSpacingPoints) {
    return *paragraph.lineSpacingPoints * kEmuPerPoint * std::max(0.0, 1 - reduction);
  }
  return singleHeight * std::max(0.0, paragraph.lineSpacingShare - reduction);
}

double spaceBefore(const TextParagraph& paragraph, double firstSizePoints) {
  // A share, when present, overrides points: 0.5 at a 20 pt first run gives 10 pt; negative
  // results clamp to 0.
  const double points = paragraph.spaceBeforeShare ? *paragraph.spaceBeforeShare * firstSizePoints
                                                   : paragraph.spaceBeforePoints;
  return std::max(0.0, points) * kEmuPerPoint;
}

double spaceAfter(const TextParagraph& paragraph, double firstSizePoints) {
  const double points = paragraph.spaceAfterShare ? *paragraph.spaceAfterShare * firstSizePoints
                                                  : paragraph.spaceAfterPoints;
  return std::max(0.0, points) * kEmuPerPoint;
}

LineFill alignLine(TextAlign align, double slack, std::size_t spaces, std::size_t gaps,
                   bool lastLine) {
  switch (align) {
    case TextAlign::kLeft: return {};
    case TextAlign::kCenter: return {slack / 2, 0, 0};
    case TextAlign::kRight: return {slack, 0, 0};
    case TextAlign::kJustify:
      // Overfull lines (slack at or below 0) and last lines keep left alignment; spaces take all
      // the slack before character gaps are tried.
      if (lastLine || slack <= 0) return {};
      if (spaces > 0) return {0, slack / static_cast<double>(spaces), 0};
      if (gaps > 0) return {0, 0, slack / static_cast<double>(gaps)};
      return {};
    case TextAlign::kDistributed:
      if (slack <= 0) return {};
      if (gaps > 0) return {0, 0, slack / static_cast<double>(gaps)};
      return {slack / 2, 0, 0};  // one character sits in the middle
  }
  return {};
}

double textStartAfterBullet(double marginLeft, double bulletStart, double bulletWidth, double space) {
  const double bulletEnd = bulletStart + bulletWidth;
  // A bullet ending at or before the margin hangs in the indent, and the text starts at the
  // margin.
  if (bulletEnd <= marginLeft) return marginLeft;
  // Without a hanging indent there is no gap to jump over: the text follows the bullet.
  if (bulletStart >= marginLeft) return bulletEnd + space;
  // floor + 1 always moves strictly past the bullet: a bullet ending exactly at one inch puts the
  // text at two inches.
  return (std::floor(bulletEnd / kDefaultTabEmu) + 1) * kDefaultTabEmu;
}

double anchorOffset(TextAnchor anchor, double roomHeight, double contentHeight) {
  switch (anchor) {
    case TextAnchor::kTop: return 0;
    // With content taller than the room this is negative, splitting the overflow evenly above and
    // below.
    case TextAnchor::kMiddle: return (roomHeight - contentHeight) / 2;
    case TextAnchor::kBottom: return roomHeight - contentHeight;
  }
  return 0;
}

}  // namespace show
