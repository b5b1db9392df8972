// A shape's text with every property resolved (inheritance done, colours as values, fonts chosen
// per script), ready to be laid out into lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "show/display_list.h"

namespace show {

struct TextRun {
  std::u16string text;  // a field's text already substituted; a line break (a:br) is u"\n" alone
  // Faces per script; the layout picks by character (East-Asian for CJK, complex for RTL
  // scripts, latin for the rest). An empty family falls back to latin, then to the painter.
  std::u16string latin, eastAsian, complex;
  double size = 18;  // points, before autofit's scale
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  double baseline = 0;  // fraction of the size: 0.3 superscript, -0.25 subscript
  Argb colour = 0xFF000000;
  Argb highlight = 0;
  double spacing = 0;  // extra points between characters
  // a:hlinkClick as written (its action and relationship id), and its 1-based number among the
  // shape's run links once the layout has resolved it.
  std::string linkAction, linkId;
  std::uint32_t link = 0;
};

enum class TextAlign : std::uint8_t { kLeft, kCenter, kRight, kJustify, kDistributed };

struct Bullet {
  enum class Kind : std::uint8_t { kNone, kCharacter, kNumber };
  Kind kind = Kind::kNone;
  std::u16string character;  // kCharacter
  std::string scheme;        // kNumber: "arabicPeriod", "romanUcPeriod", "alphaLcParenR"...
  int startAt = 1;
  std::u16string font;       // empty: the first run's
  double sizeScale = 1;      // of the first run's size
  std::optional<double> sizePoints;
  std::optional<Argb> colour;  // empty: the first run's
};

struct TextParagraph {
  std::vector<TextRun> runs;
  TextAlign align = TextAlign::kLeft;
  int level = 0;            // 0 to 8
  double marginLeft = 0;    // EMU, where wrapped lines start
  double indent = 0;        // EMU, added for the first line (negative: a hanging bullet)
  // Line spacing: a share of single spacing (1.0 = 100 %) or exact points, one of the two.
  double lineSpacingShare = 1;
  std::optional<double> lineSpacingPoints;
  double spaceBeforePoints = 0, spaceAfterPoints = 0;
  std::optional<double> spaceBeforeShare, spaceAfterShare;  // of the first run's size
  Bullet bullet;
  double endSize = 18;  // the size an empty paragraph takes (a:endParaRPr)
  bool rightToLeft = false;
};

enum class TextAnchor : std::uint8_t { kTop, kMiddle, kBottom };
enum class TextVertical : std::uint8_t { kHorizontal, kVertical, kVertical270, kEastAsianVertical };
enum class TextAutofit : std::uint8_t { kNone, kNormal, kShape };

struct TextBody {
  std::vector<TextParagraph> paragraphs;
  double insetLeft = 91440, insetTop = 45720, insetRight = 91440, insetBottom = 45720;  // EMU
  TextAnchor anchor = TextAnchor::kTop;
  bool anchorCenter = false;  // the text block centred across the box
  bool wrap = true;
  TextVertical vertical = TextVertical::kHorizontal;
  TextAutofit autofit = TextAutofit::kNone;
  double fontScale = 1;          // normAutofit's stored fontScale
  double lineSpacingReduction = 0;  // normAutofit's lnSpcReduction, 0.2 = 20 %
  double rotation = 0;           // bodyPr rot, degrees, on top of the shape's
  bool upright = false;
  int columns = 1;
  double columnSpacing = 0;      // EMU
};

}  // namespace show
