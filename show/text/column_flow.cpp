// Columns: greedy filling, and the height that lets the lines fit.
#include "show/text/column_flow.h"

#include <algorithm>

namespace show {

Flow flowLines(const std::vector<FlowLine>& lines, double spaceAfterLast, double columnHeight,
               std::size_t columns) {
  Flow flow;
  std::size_t column = 0;
  double y = 0;
  bool columnEmpty = true;
  for (const FlowLine& line : lines) {
    const bool passes = y + line.spaceAbove + line.height > columnHeight;
    if (passes && !columnEmpty && column + 1 < columns) {
      flow.height = std::max(flow.height, y);
      ++column;
      y = 0;
    }
    const double top = y + line.spaceAbove;
    flow.places.push_back({column, top});
    y = top + line.height;
    columnEmpty = false;
  }
  flow.height = std::max(flow.height, y + spaceAfterLast);
  return flow;
}

double balancedHeight(const std::vector<FlowLine>& lines, double spaceAfterLast, std::size_t columns) {
  double total = spaceAfterLast;
  for (const FlowLine& line : lines) total += line.spaceAbove + line.height;
  if (columns <= 1) return total;
  // Filling greedily, a taller column never pushes more into the last one, so whether the
  // lines fit grows with the height: halve the range down to a hundredth of a point.
  double low = 0, high = total;
  while (high - low > 127) {
    const double middle = (low + high) / 2;
    if (flowLines(lines, spaceAfterLast, middle, columns).height <= middle) {
      high = middle;
    } else {
      low = middle;
    }
  }
  return flowLines(lines, spaceAfterLast, high, columns).height;
}

}  // namespace show
