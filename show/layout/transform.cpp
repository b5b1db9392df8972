// Shape and group transforms.
#include "show/layout/transform.h"

#include <algorithm>
#include <cmath>

#include "show/units.h"

namespace show {
namespace {

constexpr double kMaxCoordinate = 1e10;  // EMU; far beyond any slide, small enough to stay finite

// A missing attribute reads as 0, and the value is clamped to [low, kMaxCoordinate].
double bounded(const pugi::xml_node& node, const char* name, double low) {
  return std::clamp(xml::number(node, name, 0), low, kMaxCoordinate);
}

Transform translation(double x, double y) { return Transform{1, 0, 0, 1, x, y}; }
Transform scaling(double x, double y) { return Transform{x, 0, 0, y, 0, 0}; }
// With y pointing down, a positive angle turns points clockwise, which matches
// ShapeFrame::rotation.
Transform rotation(double degrees) {
  double r = degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
  return Transform{c, s, -s, c, 0, 0};
}

// Moves the box centre to the origin, applies the middle transform there, then moves the centre to
// its place in the parent; for example x=100 and width=50 put the centre at 125.
Transform aroundCentre(const ShapeFrame& f, const Transform& middle) {
  Transform t = translation(-f.width / 2, -f.height / 2);
  t = then(t, middle);
  return then(t, translation(f.x + f.width / 2, f.y + f.height / 2));
}

}  // namespace

// The result is n applied after m: the linear part is the product n·m, and m's translation is
// carried through n before n's own translation is added.
Transform then(const Transform& m, const Transform& n) {
  return Transform{n.a * m.a + n.c * m.b, n.b * m.a + n.d * m.b, n.a * m.c + n.c * m.d,
                   n.b * m.c + n.d * m.d, n.a * m.e + n.c * m.f + n.e, n.b * m.e + n.d * m.f + n.f};
}

Point apply(const Transform& t, Point p) { return Point{t.a * p.x + t.c * p.y + t.e, t.b * p.x + t.d * p.y + t.f}; }

bool readFrame(const pugi::xml_node& xfrm, ShapeFrame& frame) {
  if (!xfrm) return false;
  pugi::xml_node off = xml::child(xfrm, "off"), ext = xml::child(xfrm, "ext");
  frame.x = std::clamp(xml::number(off, "x", 0), -kMaxCoordinate, kMaxCoordinate);
  frame.y = std::clamp(xml::number(off, "y", 0), -kMaxCoordinate, kMaxCoordinate);
  frame.width = bounded(ext, "cx", 0);
  frame.height = bounded(ext, "cy", 0);
  // rot is in 60000ths of a degree; fmod keeps the sign, so 21600000 gives 0 and -5400000 gives
  // -90.
  frame.rotation = std::fmod(xml::number(xfrm, "rot", 0) / 60000, 360.0);
  frame.flipH = xml::flag(xfrm, "flipH", false);
  frame.flipV = xml::flag(xfrm, "flipV", false);
  return true;
}

Transform frameTransform(const ShapeFrame& f) {
  // The flips are applied in the box's own coordinates before the rotation, both about the centre.
  return aroundCentre(f, then(scaling(f.flipH ? -1 : 1, f.flipV ? -1 : 1), rotation(f.rotation)));
}

Transform textTransform(const ShapeFrame& f) { return aroundCentre(f, rotation(f.rotation + (f.flipV ? 180 : 0))); }

Transform childSpaceTransform(const pugi::xml_node& xfrm, const ShapeFrame& frame) {
  pugi::xml_node chOff = xml::child(xfrm, "chOff"), chExt = xml::child(xfrm, "chExt");
  double cx = std::clamp(xml::number(chOff, "x", 0), -kMaxCoordinate, kMaxCoordinate);
  double cy = std::clamp(xml::number(chOff, "y", 0), -kMaxCoordinate, kMaxCoordinate);
  double cw = bounded(chExt, "cx", 0), ch = bounded(chExt, "cy", 0);
  // Child coordinates are shifted by chOff and then scaled to the group's size; for example chExt
  // cx=200 on a group 100 wide gives a scale of 0.5. A zero child extent keeps a scale of 1
  // instead of dividing by zero.
  double sx = cw > 0 ? frame.width / cw : 1, sy = ch > 0 ? frame.height / ch : 1;
  return then(translation(-cx, -cy), scaling(sx, sy));
}

}  // namespace show
