// Shape outlines: the standard's preset shapes and custom geometry, through one formula interpreter.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "show/display_list.h"

namespace pugi {
class xml_node;
}

namespace show {

// How a sub-path is filled: normally, not at all, or lighter / darker than the shape's fill.
enum class PathShade : std::uint8_t { kNormal, kNone, kLighten, kLightenLess, kDarken, kDarkenLess };

struct ShapePath {
  Path path;  // in the shape's own box: (0, 0) to (width, height), EMU
  PathShade fill = PathShade::kNormal;
  bool stroke = true;
};

// Draw every path's fill before any path's stroke: some presets (chartPlus, chartX) list the
// lines before the filled box they lie on.
struct ShapeOutline {
  std::vector<ShapePath> paths;
  Rect textBox;  // where the text goes, in the same coordinates
  // Where a line's ends are and which way they point, for arrowheads (connectors, lines, arcs):
  // the first point of the first stroked path and the last of the last, with unit directions
  // pointing out of the line, the way a head at that end points.
  Point start, startDirection, end, endDirection;
};

using Adjustments = std::vector<std::pair<std::string, double>>;  // "adj" -> 25000, from avLst

// A preset by its name ("rect", "roundRect", "rightArrow"...); an unknown name gives a rectangle.
ShapeOutline presetOutline(std::string_view preset, const Adjustments& adjust, double width, double height);

// An a:custGeom element. Bad formulas, unknown guides and absurd counts cost the outline only.
ShapeOutline customOutline(const pugi::xml_node& custGeom, double width, double height);

// The avLst adjustments under an a:prstGeom or a:custGeom element.
Adjustments readAdjustments(const pugi::xml_node& geometry);

// Arrowheads of a line end ("triangle", "stealth", "diamond", "oval", "arrow"), widths and
// lengths "sm", "med", "lg", for a line of the given width; the tip at `tip`, pointing along
// `direction`. "arrow" is an open head and comes back stroked, the others filled.
struct ArrowHead {
  Path path;
  bool filled = true;
};
ArrowHead arrowHead(std::string_view type, std::string_view width, std::string_view length,
                    double lineWidth, Point tip, Point direction);

}  // namespace show
