// One measured paragraph broken into lines at a width, each line's text placed within it.
#pragma once

#include <vector>

#include "show/display_list.h"
#include "show/text/paragraph_shaping.h"

namespace show {

struct LaidLine {
  double height = 0;  // the line's pitch, EMU
  double extent = 0;  // where its text would end if left aligned, from the frame's left
  // Origins relative to the line's top left corner (the frame's left edge); no transform yet.
  std::vector<DrawTextRun> items;
};

struct LaidParagraph {
  double spaceBefore = 0;
  double spaceAfter = 0;
  std::vector<LaidLine> lines;
};

// Lays a paragraph out in a frame width wide (EMU). wrap false breaks only at line breaks;
// alignment still works against width. reduction is normAutofit's line spacing reduction.
LaidParagraph layoutParagraph(const ShapedParagraph& shaped, double width, bool wrap,
                              double reduction);

}  // namespace show
