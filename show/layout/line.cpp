// Line properties (a:ln) over a style's line.
#include <algorithm>

#include "show/layout/fill.h"

namespace show {
namespace {

constexpr double kMaxLineWidth = 20116800;  // 1584 points, PowerPoint's largest
constexpr std::size_t kMaxDashes = 32;

// noFill hides the line. A solid, gradient or pattern fill shows it in its own colour, the first
// gradient stop's colour or the pattern's foreground. If that colour cannot be read, or the fill
// is of another kind, the style inherited from the base stays as it was.
void applyLineFill(LineStyle& style, const pugi::xml_node& ln, const ColourContext& colours) {
  pugi::xml_node fill = findFill(ln);
  std::string_view kind = xml::localName(fill);
  if (kind == "noFill") style.visible = false;
  if (kind == "solidFill" || kind == "gradFill" || kind == "pattFill") {
    pugi::xml_node colourHolder = kind == "solidFill" ? fill : kind == "gradFill" ? xml::path(fill, "gsLst/gs") : xml::child(fill, "fgClr");
    if (std::optional<Argb> colour = readColour(colourHolder, colours)) {
      style.pen.colour = *colour;
      style.visible = true;
    }
  }
}

// If both are present, custDash replaces prstDash. Each d and sp is in 100000ths of the line
// width, so d = 300000 is 3 widths. The list stops at 32 entries, that is 16 dash-space pairs.
void applyDash(Pen& pen, const pugi::xml_node& ln) {
  if (pugi::xml_node preset = xml::child(ln, "prstDash")) pen.dashes = presetDash(preset.attribute("val").value());
  if (pugi::xml_node custom = xml::child(ln, "custDash")) {
    pen.dashes.clear();
    for (pugi::xml_node ds : custom.children()) {
      if (pen.dashes.size() + 2 > kMaxDashes) break;
      pen.dashes.push_back(std::clamp(xml::number(ds, "d", 100000) / 100000, 0.0, 1000.0));
      pen.dashes.push_back(std::clamp(xml::number(ds, "sp", 100000) / 100000, 0.0, 1000.0));
    }
  }
}

// Only the attributes the end element carries override the base, so a tailEnd with only type keeps
// the inherited width and length.
void applyEnd(std::string& type, std::string& width, std::string& length, const pugi::xml_node& end) {
  if (!end) return;
  if (end.attribute("type")) type = end.attribute("type").value();
  if (end.attribute("w")) width = end.attribute("w").value();
  if (end.attribute("len")) length = end.attribute("len").value();
}

}  // namespace

void applyLine(LineStyle& style, const pugi::xml_node& ln, const ColourContext& colours) {
  if (!ln) return;
  // A missing w keeps the base width. A given w is clamped to [0, kMaxLineWidth].
  if (std::optional<double> w = xml::optionalNumber(ln, "w")) style.pen.width = std::clamp(*w, 0.0, kMaxLineWidth);
  std::string_view cap = ln.attribute("cap").value();
  // An unrecognised or absent cap keeps the base cap. If several join children are present, miter
  // wins because it is checked last.
  if (cap == "rnd") style.pen.cap = LineCap::kRound;
  if (cap == "sq") style.pen.cap = LineCap::kSquare;
  if (cap == "flat") style.pen.cap = LineCap::kFlat;
  if (xml::child(ln, "round")) style.pen.join = LineJoin::kRound;
  if (xml::child(ln, "bevel")) style.pen.join = LineJoin::kBevel;
  if (xml::child(ln, "miter")) style.pen.join = LineJoin::kMiter;
  applyLineFill(style, ln, colours);
  applyDash(style.pen, ln);
  applyEnd(style.headType, style.headWidth, style.headLength, xml::child(ln, "headEnd"));
  applyEnd(style.tailType, style.tailWidth, style.tailLength, xml::child(ln, "tailEnd"));
}

}  // namespace show
