// The path writer: the format's current-point rules, and arcs split into Béziers of 90° or less.
#include "show/geometry/path_writer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "show/units.h"

namespace show {
namespace {

double radians(double degrees) { return degrees * kPi / 180; }

// The ellipse's parameter for a drawn angle: where (rx cos t, ry sin t) lies on the ray.
double parameterOf(double radiusX, double radiusY, double angle) {
  double a = radians(angle);
  return std::atan2(radiusX * std::sin(a), radiusY * std::cos(a));
}

// The parameter's change for a sweep: the same sign as the sweep, a full turn at most.
double parameterSweep(double radiusX, double radiusY, double start, double sweep) {
  if (sweep == 0) return 0;
  if (std::fabs(sweep) >= 360) return sweep > 0 ? 2 * kPi : -2 * kPi;
  double delta = parameterOf(radiusX, radiusY, start + sweep) - parameterOf(radiusX, radiusY, start);
  if (sweep > 0 && delta <= 0) delta += 2 * kPi;
  if (sweep < 0 && delta >= 0) delta -= 2 * kPi;
  return delta;
}

}  // namespace

Point ellipsePointAt(double radiusX, double radiusY, double angle) {
  double t = parameterOf(radiusX, radiusY, angle);
  return {radiusX * std::cos(t), radiusY * std::sin(t)};
}

void PathWriter::add(PathVerb verb, Point p) {
  path_.verbs.push_back(verb);
  path_.points.push_back({p.x * scaleX_, p.y * scaleY_});
}

// A line or curve needs an open figure: after a close (or at the start) the figure reopens at
// the current point, as a painter would otherwise have no start for it.
void PathWriter::beginSegment() {
  if (figureOpen_) return;
  add(PathVerb::kMove, current_);
  figureStart_ = current_;
  figureOpen_ = true;
}

void PathWriter::moveTo(Point p) {
  add(PathVerb::kMove, p);
  current_ = figureStart_ = p;
  figureOpen_ = true;
}

void PathWriter::lineTo(Point p) {
  beginSegment();
  add(PathVerb::kLine, p);
  current_ = p;
}

void PathWriter::cubicTo(Point control1, Point control2, Point end) {
  beginSegment();
  path_.verbs.push_back(PathVerb::kCubic);
  for (Point p : {control1, control2, end}) path_.points.push_back({p.x * scaleX_, p.y * scaleY_});
  current_ = end;
}

void PathWriter::quadraticTo(Point control, Point end) {
  Point from = current_;
  Point c1{from.x + 2.0 / 3 * (control.x - from.x), from.y + 2.0 / 3 * (control.y - from.y)};
  Point c2{end.x + 2.0 / 3 * (control.x - end.x), end.y + 2.0 / 3 * (control.y - end.y)};
  cubicTo(c1, c2, end);
}

void PathWriter::close() {
  if (!figureOpen_) return;
  path_.verbs.push_back(PathVerb::kClose);
  current_ = figureStart_;
  figureOpen_ = false;
}

void PathWriter::arcTo(double radiusX, double radiusY, double start, double sweep) {
  radiusX = std::fabs(radiusX);
  radiusY = std::fabs(radiusY);
  Point onEllipse = ellipsePointAt(radiusX, radiusY, start);
  Point centre{current_.x - onEllipse.x, current_.y - onEllipse.y};
  double from = parameterOf(radiusX, radiusY, start);
  double delta = parameterSweep(radiusX, radiusY, start, sweep);
  beginSegment();
  if (delta == 0 || (radiusX == 0 && radiusY == 0)) return;
  int segments = std::clamp(static_cast<int>(std::ceil(std::fabs(delta) / (kPi / 2) - 1e-9)), 1, 4);
  double step = delta / segments;
  for (int i = 0; i < segments; ++i) {
    arcSegment(centre, radiusX, radiusY, from + i * step, from + (i + 1) * step);
  }
}

// One Bézier of at most a quarter turn, its handles along the tangents at each end.
void PathWriter::arcSegment(Point centre, double radiusX, double radiusY, double from, double to) {
  double k = 4.0 / 3.0 * std::tan((to - from) / 4);
  Point p0{centre.x + radiusX * std::cos(from), centre.y + radiusY * std::sin(from)};
  Point p3{centre.x + radiusX * std::cos(to), centre.y + radiusY * std::sin(to)};
  Point c1{p0.x - k * radiusX * std::sin(from), p0.y + k * radiusY * std::cos(from)};
  Point c2{p3.x + k * radiusX * std::sin(to), p3.y - k * radiusY * std::cos(to)};
  cubicTo(c1, c2, p3);
}

}  // namespace show
