// The small rules that place lines: line heights, paragraph spacing, alignment, the bullet's
// gap and the vertical anchor. Lengths are EMU unless a name says points.
#pragma once

#include <cstddef>

#include "show/text/text_body.h"
#include "show/text_measure.h"
#include "show/units.h"

namespace show {

// Single line spacing of a font at a size in points: (ascent + descent + line gap) × size, where
// the gap is only what the font's horizontal header line adds beyond ascent + descent (see
// headerLineGap); proportional spacing scales this height. That is how the slides are drawn by
// the programs they come from: a one-line 18 pt box in the default Office face (ascent +
// descent about 1.22 em, no gap beyond) takes about 21.9 pt between its insets, Arial's
// metric twin about 1.15 em.
double singleLineHeight(const FontMetrics& metrics, double sizePoints);

// The text of a paragraph with a bullet or number sits on lines kBulletedLineEms of its size
// apart (line gap included), whatever its face (faces' own boxes run from about 1.12 to 1.22
// em), the difference taken above the text as line spacing is; the bullet's own face and size
// do not move its line. These are the text's metrics on such a line.
constexpr double kBulletedLineEms = 1.2;
FontMetrics bulletedLineMetrics(const FontMetrics& face);

// The line gap in ems as the slides' programs take it from a font's tables: the horizontal
// header's ascender - descender + lineGap, less the Windows ascent + descent, never below 0.
// (A face whose header gap only repeats its tall Windows ascent adds nothing.)
double headerLineGap(double headerAscender, double headerDescender, double headerGap, double winAscent,
                     double winDescent);

// The height a line takes from the single spacing of its largest run: a share of it (less
// normAutofit's reduction, which is subtracted from the share) or exact points (scaled down
// by the reduction).
double lineHeight(double singleHeight, const TextParagraph& paragraph, double reduction);

// Space before and after a paragraph: points, or a share of the first run's (scaled) size.
// The layout leaves out the space before the box's first line.
double spaceBefore(const TextParagraph& paragraph, double firstSizePoints);
double spaceAfter(const TextParagraph& paragraph, double firstSizePoints);

// How a line fills its room: where it starts after alignment and what each stretchable gap
// gains. Justify stretches the spaces (between characters where a line has none, as CJK
// lines do) on every line but a paragraph's last and lines ended by a line break;
// distributed stretches between characters on every line.
struct LineFill {
  double offset = 0;
  double perSpace = 0;  // added after each space inside the line
  double perGap = 0;    // added after each character but the line's last
};
LineFill alignLine(TextAlign align, double slack, std::size_t spaces, std::size_t gaps,
                   bool lastLine);

// Where the first line's text starts after a bullet that starts at bulletStart and is
// bulletWidth wide: at the left margin when the bullet fits in the hanging gap, a space (space,
// the bullet face's) after the bullet when it does not hang (it starts at or past the margin),
// else at the first default tab stop past the bullet.
double textStartAfterBullet(double marginLeft, double bulletStart, double bulletWidth, double space);

// The offset of a block of text contentHeight high inside room roomHeight high. Text that
// does not fit overflows at the bottom (top anchor), both ends (middle) or the top (bottom).
double anchorOffset(TextAnchor anchor, double roomHeight, double contentHeight);

}  // namespace show
