// Stand-in text layout (one line per paragraph, no wrapping) so the engine links until text layout arrives.
#include "show/text/text_layout.h"

namespace show {

// Paragraphs stack down from the top inset one size apart, each sized by its first run or by
// endSize when it has no runs; a paragraph's runs all share that paragraph's origin.
void layoutText(const TextBody& body, const Rect& box, const Transform& transform, TextMeasurer&,
                std::vector<DisplayItem>& out) {
  double y = box.y + body.insetTop;
  for (const TextParagraph& p : body.paragraphs) {
    double size = p.runs.empty() ? p.endSize : p.runs[0].size;
    // Points to EMU at 12700 a point: an 18-point paragraph moves y down 228600 before its runs
    // are placed, so even the first origin lies one size below the inset.
    y += size * 12700;
    double x = box.x + body.insetLeft + p.marginLeft;
    for (const TextRun& run : p.runs) {
      // Only the latin face is used, and the size is scaled by the body's stored fontScale alone.
      out.push_back(DrawText{run.text, FontFace{run.latin, run.size * body.fontScale, run.bold, run.italic}, Point{x, y},
                             transform, run.colour, run.highlight, 0, run.underline, run.strike});
    }
  }
}

double measureTextHeight(const TextBody& body, double, TextMeasurer&) {
  double height = body.insetTop + body.insetBottom;
  // Each paragraph counts 1.2 times its size, so an 18-point one adds 18 × 12700 × 1.2 = 274320
  // EMU; the box width plays no part.
  for (const TextParagraph& p : body.paragraphs) height += (p.runs.empty() ? p.endSize : p.runs[0].size) * 12700 * 1.2;
  return height;
}

}  // namespace show
