// Lines of a paragraph: break, size each line by its largest run, align, cut into drawn pieces.
#include "show/text/paragraph_layout.h"

#include <algorithm>

#include "show/text/line_breaker.h"
#include "show/text/line_rules.h"

namespace show {
namespace {

// Height and baseline of a line from the pieces it touches (its line break's run included),
// or from the paragraph's end size when it touches none.
struct LineBox {
  double single = 0;
  double descent = 0;
};

void include(LineBox& box, const FontMetrics& metrics, double sizePoints) {
  box.single = std::max(box.single, singleLineHeight(metrics, sizePoints));
  box.descent = std::max(box.descent, metrics.descent * sizePoints * kEmuPerPoint);
}

LineBox lineBox(const ShapedParagraph& shaped, const LineSpan& span) {
  LineBox box;
  for (const ShapedPiece& piece : shaped.pieces) {
    if (piece.end <= span.begin || piece.begin >= span.end) continue;
    include(box, shaped.bullet ? bulletedLineMetrics(piece.metrics) : piece.metrics, piece.lineSize);
  }
  if (box.single == 0) include(box, shaped.endMetrics, shaped.endFont.size);
  return box;
}

// The extra room after each unit of the line that alignment hands out.
std::vector<double> gapsAfter(const ShapedParagraph& shaped, const LineSpan& span,
                              const LineFill& fill) {
  std::vector<double> extra(span.contentEnd - span.begin, 0);
  for (std::size_t i = span.begin; i < span.contentEnd; ++i) {
    const bool last = i + 1 == span.contentEnd;
    const bool gapFollows = !last && !joinsPrevious(shaped.text[i + 1], shaped.advances[i + 1]);
    if (gapFollows) extra[i - span.begin] += fill.perGap;
    if (!last && isHangingSpace(shaped.text[i])) extra[i - span.begin] += fill.perSpace;
  }
  return extra;
}

LineFill fillFor(const ShapedParagraph& shaped, const LineSpan& span, double room, bool lastLine) {
  std::size_t spaces = 0, gaps = 0;
  for (std::size_t i = span.begin; i + 1 < span.contentEnd; ++i) {
    if (isHangingSpace(shaped.text[i])) ++spaces;
    if (!joinsPrevious(shaped.text[i + 1], shaped.advances[i + 1])) ++gaps;
  }
  return alignLine(shaped.paragraph->align, room - span.width, spaces, gaps, lastLine);
}

DrawTextRun pieceText(const ShapedPiece& piece) {
  DrawTextRun text;
  text.font = piece.font;
  text.colour = piece.run->colour;
  text.highlight = piece.run->highlight;
  text.underline = piece.run->underline;
  text.strike = piece.run->strike;
  text.link = piece.run->link;
  return text;
}

// Cuts the line into drawn pieces: a new piece at each face change and after each unit that
// gained room, so stretched gaps fall between pieces.
void placeUnits(const ShapedParagraph& shaped, const LineSpan& span, const std::vector<double>& extra,
                double x, double baseline, LaidLine& line) {
  std::size_t pieceIndex = 0;
  bool open = false;
  for (std::size_t i = span.begin; i < span.contentEnd; ++i) {
    while (shaped.pieces[pieceIndex].end <= i) {
      ++pieceIndex;
      open = false;
    }
    const ShapedPiece& piece = shaped.pieces[pieceIndex];
    if (shaped.text[i] == u'\t') {  // a tab is room, not a glyph
      x += shaped.advances[i] + extra[i - span.begin];
      open = false;
      continue;
    }
    if (!open) {
      line.items.push_back(pieceText(piece));
      line.items.back().origin = {x, baseline - piece.rise};
      open = true;
    }
    DrawTextRun& item = line.items.back();
    const double advance = shaped.advances[i] + extra[i - span.begin];
    item.text += shaped.text[i];
    item.width += advance;
    x += advance;
    if (extra[i - span.begin] != 0) open = false;
  }
}

void placeBullet(const ShapedBullet& bullet, double x, double baseline, LaidLine& line) {
  DrawTextRun text;
  text.text = bullet.text;
  text.font = bullet.font;
  text.colour = bullet.colour;
  text.origin = {x, baseline};
  text.width = bullet.width;
  line.items.insert(line.items.begin(), text);
}

}  // namespace

LaidParagraph layoutParagraph(const ShapedParagraph& shaped, double width, bool wrap,
                              double reduction) {
  const TextParagraph& p = *shaped.paragraph;
  LaidParagraph laid;
  laid.spaceBefore = spaceBefore(p, shaped.firstSize);
  laid.spaceAfter = spaceAfter(p, shaped.firstSize);
  const double bulletStart = std::max(0.0, p.marginLeft + p.indent);
  LineGeometry geometry{bulletStart, p.marginLeft, width, wrap};
  if (shaped.bullet) geometry.firstStart = textStartAfterBullet(p.marginLeft, bulletStart, shaped.bullet->width, shaped.bullet->gap);
  ShapedParagraph measured = shaped;  // tabs take their widths where they fall
  const std::vector<LineSpan> spans =
      breakLines(measured.text, measured.advances, measured.breaksAfter, geometry);
  for (std::size_t n = 0; n < spans.size(); ++n) {
    const LineSpan& span = spans[n];
    const bool first = n == 0;
    const double start = first ? geometry.firstStart : geometry.restStart;
    const bool lastLine = n + 1 == spans.size() || span.endsWithBreak;
    const LineFill fill = fillFor(measured, span, width - start, lastLine);
    const LineBox box = lineBox(measured, span);
    LaidLine line;
    line.height = lineHeight(box.single, p, reduction);
    line.extent = start + span.width;
    const double baseline = line.height - box.descent;
    placeUnits(measured, span, gapsAfter(measured, span, fill), start + fill.offset, baseline, line);
    if (first && shaped.bullet) placeBullet(*shaped.bullet, bulletStart + fill.offset, baseline, line);
    laid.lines.push_back(std::move(line));
  }
  return laid;
}

}  // namespace show
