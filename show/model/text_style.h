// Paragraph and run properties applied one source after another (list styles, then the text's own).
#pragma once

#include <string>

#include "show/model/colour_reader.h"
#include "show/text/text_body.h"

namespace show {

// A run's properties before the theme's fonts are looked up.
struct RunStyle {
  std::string latin, eastAsian, complex;  // as written: "+mn-lt", "Arial"...
  std::string lang;
  double size = 18;
  bool bold = false, italic = false, underline = false, strike = false;
  double baseline = 0;
  Argb colour = 0xFF000000;
  Argb highlight = 0;
  double spacing = 0;
  bool allCaps = false;  // cap="all": drawn in capitals, whatever was typed
};

struct ParagraphStyle {
  TextParagraph paragraph;  // without runs
  RunStyle run;             // the paragraph's default run (defRPr)
  bool bulletFontFollowsText = true;
  bool bulletColourFollowsText = true;
};

// a:rPr, a:defRPr or a:endParaRPr over style.
void applyRunProperties(RunStyle& style, const pugi::xml_node& rPr, const ColourContext& context);
// a:pPr or a:lvlNpPr over style, its defRPr included.
void applyParagraphProperties(ParagraphStyle& style, const pugi::xml_node& pPr, const ColourContext& context);
// p:style's a:fontRef: the theme's major or minor faces and a colour.
void applyFontReference(RunStyle& style, const pugi::xml_node& fontRef, const ColourContext& context);
// A table style's a:tcTxStyle: b, i, a font reference and a colour.
void applyCellTextStyle(RunStyle& style, const pugi::xml_node& tcTxStyle, const ColourContext& context);
// A list style (a:lstStyle, p:titleStyle...) at level 0 to 8: defPPr, then lvlNpPr.
void applyListStyle(ParagraphStyle& style, const pugi::xml_node& listStyle, int level, const ColourContext& context);

// The run as text layout takes it: theme fonts resolved, the East-Asian face by the run's language.
TextRun resolvedRun(const RunStyle& style, const Theme& theme, std::u16string text);

}  // namespace show
