// Fills (a:solidFill, a:gradFill, a:blipFill, a:pattFill) and lines (a:ln) into brushes and pens.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "show/display_list.h"
#include "show/model/colour_reader.h"
#include "show/model/theme.h"

namespace show {

// Finds a picture by the relationship id a blip names.
using ImageLookup = std::function<ImageRef(std::string_view relationshipId)>;

// The first fill element among props' children (noFill and grpFill included); empty when none.
pugi::xml_node findFill(const pugi::xml_node& props);
// A fill element as a brush over bounds (the shape's own box). Empty for noFill, grpFill, a
// picture that cannot be found and anything unknown.
std::optional<Brush> brushOf(const pugi::xml_node& fill, const ColourContext& colours, const ImageLookup& images,
                             const Rect& bounds);
// The fill a theme style list names: idx 1 to 999 in fillStyleLst, 1001 on in bgFillStyleLst.
pugi::xml_node themeFill(const Theme& theme, double idx);

// An 8 x 8 preset pattern by the standard's name ("pct50", "dkUpDiag"...); 50 % for unknown names.
std::uint64_t patternBits(std::string_view name);

// a:custDash / a:prstDash as on, off... in multiples of the line's width.
std::vector<double> presetDash(std::string_view name);

struct LineStyle {
  bool visible = false;  // gradient and pattern lines take their first colour
  Pen pen;
  std::string headType, headWidth = "med", headLength = "med";
  std::string tailType, tailWidth = "med", tailLength = "med";
};
// an a:ln over base (the p:style's lnRef line, or nothing).
void applyLine(LineStyle& style, const pugi::xml_node& ln, const ColourContext& colours);

}  // namespace show
