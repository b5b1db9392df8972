// A paragraph measured once: its text, each unit's advance and break chance, and the pieces
// (a run's stretch in one face) that layout turns into drawn text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "show/text/text_body.h"
#include "show/text_measure.h"

namespace show {

// A superscript or subscript is drawn at this share of its run's size.
constexpr double kShiftedSizeShare = 2.0 / 3.0;

// How the body's autofit scales text: normAutofit's stored values, or none.
struct TextScale {
  double font = 1;       // sizes are multiplied by this
  double reduction = 0;  // taken off line spacing shares
};
TextScale textScale(const TextBody& body);

struct ShapedPiece {
  const TextRun* run = nullptr;
  std::size_t begin = 0;  // units of the paragraph's text
  std::size_t end = 0;
  FontFace font;          // as drawn: scaled, at 2/3 for a super- or subscript
  double lineSize = 0;    // points the piece counts with for line height: its run's scaled size
  double rise = 0;        // EMU the baseline moves up (negative: down)
  FontMetrics metrics;
};

struct ShapedBullet {
  std::u16string text;
  FontFace font;
  Argb colour = 0xFF000000;
  double width = 0;  // EMU
  double gap = 0;    // EMU, a space in the bullet's face: what parts a bullet that does not hang from its text
};

struct ShapedParagraph {
  const TextParagraph* paragraph = nullptr;
  std::u16string text;           // the runs' texts one after another
  std::vector<double> advances;  // EMU per unit, character spacing included
  std::vector<bool> breaksAfter;
  std::vector<ShapedPiece> pieces;  // in text order, covering it
  std::optional<ShapedBullet> bullet;
  FontFace endFont;   // what an empty line takes: the paragraph's end size in its last face
  FontMetrics endMetrics;
  double firstSize = 0;  // the first run's scaled size (or the end size), points
};

// Measures a paragraph: each piece's advances in one call, break chances in one call over the
// whole text. number is the paragraph's auto-number (0 if none).
ShapedParagraph shapeParagraph(const TextParagraph& paragraph, int number, const TextScale& scale,
                               TextMeasurer& measurer);

}  // namespace show
