// Text layout of a body: measure each paragraph once, break at the column width, flow the
// lines down the columns, anchor the block and hand out drawn text in slide coordinates.
#include "show/text/text_layout.h"

#include <algorithm>

#include "show/text/auto_number.h"
#include "show/text/column_flow.h"
#include "show/text/line_rules.h"
#include "show/text/paragraph_layout.h"
#include "show/text/paragraph_shaping.h"
#include "show/text/text_frame.h"

namespace show {
namespace {

constexpr int kMaxTextColumns = 16;  // numCol is the file's; more than this is no layout anyone wants

std::vector<ShapedParagraph> shapeBody(const TextBody& body, TextMeasurer& measurer) {
  const TextScale scale = textScale(body);
  const std::vector<int> numbers = paragraphNumbers(body.paragraphs);
  std::vector<ShapedParagraph> shaped;
  shaped.reserve(body.paragraphs.size());
  for (std::size_t i = 0; i < body.paragraphs.size(); ++i) {
    shaped.push_back(shapeParagraph(body.paragraphs[i], numbers[i], scale, measurer));
  }
  return shaped;
}

std::size_t columnCount(const TextBody& body) {
  return static_cast<std::size_t>(std::clamp(body.columns, 1, kMaxTextColumns));
}

double columnWidth(const TextBody& body, double roomWidth) {
  const auto n = static_cast<double>(columnCount(body));
  return std::max(0.0, (roomWidth - (n - 1) * std::max(0.0, body.columnSpacing)) / n);
}

std::vector<LaidParagraph> layoutParagraphs(const std::vector<ShapedParagraph>& shaped,
                                            const TextBody& body, double width) {
  const double reduction = textScale(body).reduction;
  std::vector<LaidParagraph> laid;
  laid.reserve(shaped.size());
  for (const ShapedParagraph& p : shaped) laid.push_back(layoutParagraph(p, width, body.wrap, reduction));
  return laid;
}

// Space before the box's first paragraph is not drawn: the text starts at the top inset, as
// the slides' own programs draw it.
std::vector<FlowLine> flowLinesOf(const std::vector<LaidParagraph>& laid) {
  std::vector<FlowLine> lines;
  double pendingAfter = 0;
  for (const LaidParagraph& p : laid) {
    const double before = lines.empty() ? 0 : p.spaceBefore;
    for (std::size_t n = 0; n < p.lines.size(); ++n) {
      lines.push_back({n == 0 ? pendingAfter + before : 0, p.lines[n].height});
    }
    pendingAfter = p.spaceAfter;
  }
  return lines;
}

double spaceAfterLast(const std::vector<LaidParagraph>& laid) {
  return laid.empty() ? 0 : laid.back().spaceAfter;
}

// anchorCenter: the block as wide as its widest line, centred in the room. Narrower text is
// laid out again at that width (breaks cannot change: every line fitted it) so alignment
// works inside the block.
double centreBlock(const std::vector<ShapedParagraph>& shaped, const TextBody& body, double width,
                   std::vector<LaidParagraph>& laid) {
  double widest = 0;
  for (const LaidParagraph& p : laid) {
    for (const LaidLine& line : p.lines) widest = std::max(widest, line.extent);
  }
  if (widest >= width) return 0;
  laid = layoutParagraphs(shaped, body, widest);
  return (width - widest) / 2;
}

}  // namespace

void layoutText(const TextBody& body, const Rect& box, const Transform& shapeTransform,
                TextMeasurer& measurer, std::vector<DisplayItem>& out) {
  const TextFrame frame = textFrame(body, box, shapeTransform);
  const std::vector<ShapedParagraph> shaped = shapeBody(body, measurer);
  const double width = columnWidth(body, frame.room.width);
  std::vector<LaidParagraph> laid = layoutParagraphs(shaped, body, width);
  double shift = 0;
  if (body.anchorCenter && columnCount(body) == 1) shift = centreBlock(shaped, body, width, laid);
  const std::vector<FlowLine> lines = flowLinesOf(laid);
  // The block anchored is its lines: the last paragraph's space after does not push it up.
  const Flow flow = flowLines(lines, 0, frame.room.height, columnCount(body));
  const double top = frame.room.y + anchorOffset(body.anchor, frame.room.height, flow.height);
  std::size_t index = 0;
  for (const LaidParagraph& p : laid) {
    for (const LaidLine& line : p.lines) {
      const FlowPlace& place = flow.places[index++];
      const double left = frame.room.x + shift +
                          static_cast<double>(place.column) * (width + std::max(0.0, body.columnSpacing));
      for (DrawTextRun item : line.items) {
        item.origin = {left + item.origin.x, top + place.top + item.origin.y};
        item.transform = frame.transform;
        out.emplace_back(std::move(item));
      }
    }
  }
}

double measureTextHeight(const TextBody& body, double boxWidth, TextMeasurer& measurer) {
  const double roomWidth = std::max(0.0, boxWidth - body.insetLeft - body.insetRight);
  const std::vector<ShapedParagraph> shaped = shapeBody(body, measurer);
  const std::vector<LaidParagraph> laid = layoutParagraphs(shaped, body, columnWidth(body, roomWidth));
  const double text = balancedHeight(flowLinesOf(laid), spaceAfterLast(laid), columnCount(body));
  return text + body.insetTop + body.insetBottom;
}

}  // namespace show
