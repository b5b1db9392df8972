// Flowing a body's lines down one or more columns.
#pragma once

#include <cstddef>
#include <vector>

namespace show {

// A line to place: the space above it (its paragraph's space before, and the previous
// paragraph's space after, on a paragraph's first line) and its own height.
struct FlowLine {
  double spaceAbove = 0;
  double height = 0;
};

struct FlowPlace {
  std::size_t column = 0;
  double top = 0;  // from the column's top
};

struct Flow {
  std::vector<FlowPlace> places;  // one per line
  double height = 0;  // the tallest column, the last paragraph's space after included
};

// Fills columns in order: a line that would pass columnHeight moves to the next column unless
// it is its column's first or the column is the last (which takes the rest and overflows).
Flow flowLines(const std::vector<FlowLine>& lines, double spaceAfterLast, double columnHeight,
               std::size_t columns);

// The smallest column height at which flowLines fits every line into the columns.
double balancedHeight(const std::vector<FlowLine>& lines, double spaceAfterLast, std::size_t columns);

}  // namespace show
