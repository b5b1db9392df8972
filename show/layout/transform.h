// Affine transforms of shapes and groups: a:xfrm's offset, extent, rotation and flips.
#pragma once

#include "show/display_list.h"
#include "show/model/xml.h"

namespace show {

// first, then second: the result maps p to second(first(p)).
Transform then(const Transform& first, const Transform& second);
Point apply(const Transform& t, Point p);

struct ShapeFrame {
  double x = 0, y = 0, width = 0, height = 0;
  double rotation = 0;  // degrees clockwise
  bool flipH = false, flipV = false;
};

// a:xfrm (or p:xfrm) read with every value bounded; false when the element is missing.
bool readFrame(const pugi::xml_node& xfrm, ShapeFrame& frame);
// From the shape's own box (0, 0)-(width, height) to its parent's coordinates.
Transform frameTransform(const ShapeFrame& frame);
// The same without the flips, and turned half round for a vertical flip, as text is drawn.
Transform textTransform(const ShapeFrame& frame);
// A group's children's coordinates (chOff, chExt) onto the group's own box.
Transform childSpaceTransform(const pugi::xml_node& groupXfrm, const ShapeFrame& frame);

}  // namespace show
