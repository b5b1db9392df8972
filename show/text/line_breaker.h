// Greedy line breaking of one paragraph's text, given each unit's advance and break chances.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace show {

constexpr double kDefaultTabEmu = 914400;  // default tab stops every inch from the frame's left

// Where a paragraph's lines run, in EMU from the text frame's left edge.
struct LineGeometry {
  double firstStart = 0;  // the first line's text (after any bullet)
  double restStart = 0;   // later lines (the paragraph's left margin)
  double right = 0;       // where lines must end
  bool wrap = true;       // false: lines end only at line breaks
};

// A low surrogate, or a cluster's trailing unit (measured 0), never starts a line.
inline bool joinsPrevious(char16_t unit, double advance) { return (unit >= 0xDC00 && unit <= 0xDFFF) || advance == 0; }

struct LineSpan {
  std::size_t begin = 0;
  std::size_t end = 0;         // past trailing spaces and the line break that end the line
  std::size_t contentEnd = 0;  // past what is drawn: no trailing spaces, no line break
  double width = 0;            // of [begin, contentEnd)
  bool endsWithBreak = false;  // a line break (\n) ended it, not the width
};

// Breaks text into lines. advances holds each unit's advance in EMU; a tab's entry is replaced
// by the distance to the next default tab stop where it falls. breaksAfter[i] says a line may
// end after unit i. A unit that would cross the right edge moves with everything after the
// last break chance to the next line; with no break chance on the line, the line breaks
// before that unit (a word longer than the line breaks by character). Spaces never push a
// line over: they hang past its end. Every line holds at least one unit, and the text after a
// final line break gets an empty line of its own. Empty text gives one empty line.
std::vector<LineSpan> breakLines(std::u16string_view text, std::vector<double>& advances,
                                 const std::vector<bool>& breaksAfter, const LineGeometry& geometry);

// Whether a unit hangs at a line's end without counting toward its width.
bool isHangingSpace(char16_t unit);

}  // namespace show
