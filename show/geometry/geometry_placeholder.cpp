// Stand-in outlines (every shape a rectangle) so the engine links until the geometry module arrives.
#include "show/geometry/geometry.h"

#include <pugixml.hpp>

namespace show {

// Ignores the preset name and adjustments: the outline is one closed rectangle from (0, 0) to
// (width, height). Its text box is the whole box, and the line ends sit at opposite corners,
// pointing -x and +x.
ShapeOutline presetOutline(std::string_view, const Adjustments&, double width, double height) {
  ShapeOutline outline;
  ShapePath rect;
  rect.path.verbs = {PathVerb::kMove, PathVerb::kLine, PathVerb::kLine, PathVerb::kLine, PathVerb::kClose};
  rect.path.points = {{0, 0}, {width, 0}, {width, height}, {0, height}};
  outline.paths.push_back(rect);
  outline.textBox = Rect{0, 0, width, height};
  outline.start = {0, 0};
  outline.startDirection = {-1, 0};
  outline.end = {width, height};
  outline.endDirection = {1, 0};
  return outline;
}

// Custom geometry gets the same rectangle.
ShapeOutline customOutline(const pugi::xml_node&, double width, double height) { return presetOutline("rect", {}, width, height); }

Adjustments readAdjustments(const pugi::xml_node&) { return {}; }

ArrowHead arrowHead(std::string_view, std::string_view, std::string_view, double, Point tip, Point) {
  // The head is a single point at the tip, moved to and closed, so it covers no area.
  return ArrowHead{Path{{PathVerb::kMove, PathVerb::kClose}, {tip}}, true};
}

}  // namespace show
