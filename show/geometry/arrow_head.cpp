// Arrowheads for line ends, sized from the line's width and the head's width and length names.
#include <algorithm>
#include <cmath>

#include "show/geometry/geometry.h"

namespace show {
namespace {

// A hairline still gets a head one can see: heads are sized as if lines were this wide (EMU).
constexpr double kNarrowestLine = 9525;  // 0.75 pt

// Head widths and lengths as multiples of the line's width.
double sizeFactor(std::string_view name) {
  if (name == "sm") return 2;
  if (name == "lg") return 5;
  return 3;  // "med", the default
}

// Head coordinates: `along` back from the tip on the line, `across` to its left.
struct HeadFrame {
  Point tip;
  Point along;   // unit, the way the head points
  Point across;  // unit, a quarter turn from it

  Point at(double back, double side) const {
    return {tip.x - back * along.x + side * across.x, tip.y - back * along.y + side * across.y};
  }
};

Path polygon(std::initializer_list<Point> points, bool closed) {
  Path path;
  for (Point p : points) {
    path.verbs.push_back(path.points.empty() ? PathVerb::kMove : PathVerb::kLine);
    path.points.push_back(p);
  }
  if (closed) path.verbs.push_back(PathVerb::kClose);
  return path;
}

// An ellipse centred on the tip: four quarter Béziers.
Path oval(const HeadFrame& f, double length, double width) {
  constexpr double kHandle = 0.5522847498;  // 4/3 (sqrt 2 - 1): a quarter circle's handle length
  double a = length / 2, b = width / 2;
  Path path;
  path.verbs.push_back(PathVerb::kMove);
  path.points.push_back(f.at(-a, 0));
  Point q[4][3] = {{f.at(-a, b * kHandle), f.at(-a * kHandle, b), f.at(0, b)},
                   {f.at(a * kHandle, b), f.at(a, b * kHandle), f.at(a, 0)},
                   {f.at(a, -b * kHandle), f.at(a * kHandle, -b), f.at(0, -b)},
                   {f.at(-a * kHandle, -b), f.at(-a, -b * kHandle), f.at(-a, 0)}};
  for (auto& quarter : q) {
    path.verbs.push_back(PathVerb::kCubic);
    path.points.insert(path.points.end(), quarter, quarter + 3);
  }
  path.verbs.push_back(PathVerb::kClose);
  return path;
}

}  // namespace

ArrowHead arrowHead(std::string_view type, std::string_view width, std::string_view length, double lineWidth,
                    Point tip, Point direction) {
  double norm = std::hypot(direction.x, direction.y);
  Point along = norm > 0 ? Point{direction.x / norm, direction.y / norm} : Point{1, 0};
  HeadFrame f{tip, along, {-along.y, along.x}};
  double line = std::max(std::isfinite(lineWidth) ? lineWidth : 0, kNarrowestLine);
  double w = sizeFactor(width) * line, l = sizeFactor(length) * line;
  if (type == "triangle") return {polygon({f.at(0, 0), f.at(l, w / 2), f.at(l, -w / 2)}, true), true};
  if (type == "stealth") {
    return {polygon({f.at(0, 0), f.at(l, w / 2), f.at(l * 2 / 3, 0), f.at(l, -w / 2)}, true), true};
  }
  if (type == "arrow") return {polygon({f.at(l, w / 2), f.at(0, 0), f.at(l, -w / 2)}, false), false};
  // A diamond and an oval have no tip: they sit centred on the line's end.
  if (type == "diamond") {
    return {polygon({f.at(-l / 2, 0), f.at(0, w / 2), f.at(l / 2, 0), f.at(0, -w / 2)}, true), true};
  }
  if (type == "oval") return {oval(f, l, w), true};
  return {};  // "none", or a type the format does not have
}

}  // namespace show
