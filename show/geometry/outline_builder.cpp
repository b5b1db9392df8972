// A shape definition at a size: guides evaluated in order, paths scaled into the box, text box,
// and where the stroked outline starts and ends.
#include <algorithm>
#include <cmath>

#include "show/geometry/guide_formula.h"
#include "show/geometry/path_writer.h"
#include "show/geometry/shape_definition.h"

namespace show {
namespace {

// Points are kept within this many EMU of the box, so no formula can hand a painter a
// coordinate it cannot hold (a thousand kilometres is more than any slide).
constexpr double kCoordinateLimit = 1e12;

// Angles in guides are 60000ths of a degree.
constexpr double kAngleUnitsPerDegree = 60000;

double bounded(double v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }

Point pointOf(const GuideTable& guides, const std::string& x, const std::string& y) {
  return {bounded(guides.value(x)), bounded(guides.value(y))};
}

void writeCommand(PathWriter& writer, const GuideTable& guides, const PathCommand& c) {
  const auto& a = c.args;
  switch (c.kind) {
    case PathCommandKind::kMove: writer.moveTo(pointOf(guides, a[0], a[1])); break;
    case PathCommandKind::kLine: writer.lineTo(pointOf(guides, a[0], a[1])); break;
    case PathCommandKind::kArc:
      writer.arcTo(bounded(guides.value(a[0])), bounded(guides.value(a[1])),
                   guides.value(a[2]) / kAngleUnitsPerDegree, guides.value(a[3]) / kAngleUnitsPerDegree);
      break;
    case PathCommandKind::kQuadratic:
      writer.quadraticTo(pointOf(guides, a[0], a[1]), pointOf(guides, a[2], a[3]));
      break;
    case PathCommandKind::kCubic:
      writer.cubicTo(pointOf(guides, a[0], a[1]), pointOf(guides, a[2], a[3]), pointOf(guides, a[4], a[5]));
      break;
    case PathCommandKind::kClose: writer.close(); break;
  }
}

// A path's own w and h map its coordinates onto the box; without them it uses the box's.
double scaleOf(double pathSize, double boxSize) {
  if (!(pathSize >= 1)) return 1;  // the format's sizes are whole, positive numbers
  return boxSize / pathSize;
}

ShapePath buildPath(const PathDefinition& definition, const GuideTable& guides, double width, double height) {
  PathWriter writer(scaleOf(definition.width, width), scaleOf(definition.height, height));
  for (const PathCommand& command : definition.commands) writeCommand(writer, guides, command);
  return {writer.take(), definition.fill, definition.stroke};
}

GuideTable evaluateGuides(const ShapeDefinition& definition, const Adjustments& adjust, double width,
                          double height) {
  GuideTable guides(width, height);
  for (const GuideDefinition& av : definition.adjustDefaults) {
    auto given =
        std::find_if(adjust.begin(), adjust.end(), [&](const auto& a) { return a.first == av.name; });
    guides.set(av.name, given != adjust.end() ? given->second : guides.evaluate(av.formula));
  }
  for (const GuideDefinition& gd : definition.guides) guides.set(gd.name, guides.evaluate(gd.formula));
  return guides;
}

Rect textBoxOf(const ShapeDefinition& definition, const GuideTable& guides, double width, double height) {
  if (!definition.hasTextBox) return {0, 0, width, height};
  const auto& box = definition.textBox;
  double l = bounded(guides.value(box[0])), t = bounded(guides.value(box[1]));
  double r = bounded(guides.value(box[2])), b = bounded(guides.value(box[3]));
  return {std::min(l, r), std::min(t, b), std::fabs(r - l), std::fabs(b - t)};
}

Point unitFrom(Point from, Point to, Point fallback) {
  double dx = to.x - from.x, dy = to.y - from.y;
  double length = std::hypot(dx, dy);
  if (!(length > 0)) return fallback;
  return {dx / length, dy / length};
}

bool samePoint(Point a, Point b) { return a.x == b.x && a.y == b.y; }

// The first point of the first stroked path, pointing away from the rest of the path, and the
// last point of the last, pointing on the way it arrives: the ways arrowheads there point.
void findLineEnds(ShapeOutline& outline) {
  auto stroked = [](const ShapePath& p) { return p.stroke && !p.path.points.empty(); };
  auto first = std::find_if(outline.paths.begin(), outline.paths.end(), stroked);
  auto last = std::find_if(outline.paths.rbegin(), outline.paths.rend(), stroked);
  if (first == outline.paths.end()) return;
  const auto& head = first->path.points;
  auto next = std::find_if(head.begin(), head.end(), [&](Point p) { return !samePoint(p, head.front()); });
  outline.start = head.front();
  outline.startDirection = next == head.end() ? Point{-1, 0} : unitFrom(*next, head.front(), {-1, 0});
  const auto& tail = last->path.points;
  auto previous =
      std::find_if(tail.rbegin(), tail.rend(), [&](Point p) { return !samePoint(p, tail.back()); });
  outline.end = tail.back();
  outline.endDirection = previous == tail.rend() ? Point{1, 0} : unitFrom(*previous, tail.back(), {1, 0});
}

}  // namespace

PathShade pathShadeFromName(std::string_view name) {
  if (name == "none") return PathShade::kNone;
  if (name == "lighten") return PathShade::kLighten;
  if (name == "lightenLess") return PathShade::kLightenLess;
  if (name == "darken") return PathShade::kDarken;
  if (name == "darkenLess") return PathShade::kDarkenLess;
  return PathShade::kNormal;
}

ShapeOutline buildOutline(const ShapeDefinition& definition, const Adjustments& adjust, double width,
                          double height) {
  width = std::isfinite(width) ? bounded(width) : 0;
  height = std::isfinite(height) ? bounded(height) : 0;
  GuideTable guides = evaluateGuides(definition, adjust, width, height);
  ShapeOutline outline;
  outline.textBox = textBoxOf(definition, guides, width, height);
  for (const PathDefinition& path : definition.paths)
    outline.paths.push_back(buildPath(path, guides, width, height));
  findLineEnds(outline);
  return outline;
}

}  // namespace show
