// Builds a display-list path from the format's path commands: a current point that moves as the
// format says, arcs as cubic Béziers, quadratic Béziers raised to cubics, and one scale from the
// path's own coordinate space to the shape's box.
#pragma once

#include <utility>

#include "show/display_list.h"

namespace show {

class PathWriter {
 public:
  // Points given to the writer are multiplied by (scaleX, scaleY) on their way into the path.
  PathWriter(double scaleX, double scaleY) : scaleX_(scaleX), scaleY_(scaleY) {}

  void moveTo(Point p);
  void lineTo(Point p);
  // An elliptical arc from the current point, which lies on the ellipse at the angle `start`;
  // angles in degrees, clockwise (y grows downwards), measured on the ellipse as drawn.
  void arcTo(double radiusX, double radiusY, double start, double sweep);
  void quadraticTo(Point control, Point end);
  void cubicTo(Point control1, Point control2, Point end);
  void close();

  Path take() { return std::move(path_); }

 private:
  void beginSegment();
  void add(PathVerb verb, Point p);
  void arcSegment(Point centre, double radiusX, double radiusY, double from, double to);

  double scaleX_;
  double scaleY_;
  Path path_;
  Point current_;  // in the path's own coordinates
  Point figureStart_;
  bool figureOpen_ = false;
};

// The point at `angle` (degrees) on an ellipse around the origin, where a ray at that angle
// meets it: the angle of the picture, not the ellipse's parameter.
Point ellipsePointAt(double radiusX, double radiusY, double angle);

}  // namespace show
