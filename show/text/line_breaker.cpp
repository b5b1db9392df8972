// The greedy breaker: fill each line up to the last break chance before the edge.
#include "show/text/line_breaker.h"

#include <cmath>
#include <limits>

namespace show {
namespace {

constexpr double kTolerance = 1e-6;  // EMU; sums of advances that just fit must not break

// Distance from x to the next default tab stop after it.
double tabAdvance(double x) {
  const double stop = (std::floor(x / kDefaultTabEmu + kTolerance) + 1) * kDefaultTabEmu;
  return stop - x;
}

LineSpan finishLine(std::u16string_view text, const std::vector<double>& advances,
                    std::size_t begin, std::size_t end) {
  LineSpan line{begin, end, end, 0, false};
  if (line.contentEnd > begin && text[line.contentEnd - 1] == u'\n') {
    line.endsWithBreak = true;
    --line.contentEnd;
  }
  while (line.contentEnd > begin && isHangingSpace(text[line.contentEnd - 1])) --line.contentEnd;
  for (std::size_t i = begin; i < line.contentEnd; ++i) line.width += advances[i];
  return line;
}

// The end of the line starting at begin: past its line break, or past the spaces that follow
// its last fitting break chance.
std::size_t lineEnd(std::u16string_view text, std::vector<double>& advances,
                    const std::vector<bool>& breaksAfter, std::size_t begin, double start,
                    double limit) {
  const std::size_t npos = std::u16string_view::npos;
  std::size_t lastBreak = npos;
  double x = 0;
  for (std::size_t i = begin; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\n') return i + 1;
    if (unit == u'\t') advances[i] = tabAdvance(start + x);
    const bool mayStartLine = !isHangingSpace(unit) && !joinsPrevious(unit, advances[i]);
    if (i > begin && mayStartLine && x + advances[i] > limit + kTolerance) {
      std::size_t cut = lastBreak != npos ? lastBreak + 1 : i;
      while (cut < text.size() && isHangingSpace(text[cut])) ++cut;
      return cut;
    }
    x += advances[i];
    if (i < breaksAfter.size() && breaksAfter[i]) lastBreak = i;
  }
  return text.size();
}

}  // namespace

bool isHangingSpace(char16_t unit) { return unit == u' '; }

std::vector<LineSpan> breakLines(std::u16string_view text, std::vector<double>& advances,
                                 const std::vector<bool>& breaksAfter, const LineGeometry& geometry) {
  std::vector<LineSpan> lines;
  std::size_t begin = 0;
  do {
    const double start = lines.empty() ? geometry.firstStart : geometry.restStart;
    const double limit = geometry.wrap ? geometry.right - start : std::numeric_limits<double>::infinity();
    const std::size_t end = lineEnd(text, advances, breaksAfter, begin, start, limit);
    lines.push_back(finishLine(text, advances, begin, end));
    begin = end;
  } while (begin < text.size() || lines.back().endsWithBreak);
  return lines;
}

}  // namespace show
