// Dashed lines cut into their dashes: where each dash starts and ends.
#include "show/render/dashes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace show::render {
namespace {

// "M x,y L x,y ..." with coordinates rounded to hundredths.
std::string describe(const Path& path) {
  // The point index advances only for non-close verbs, since a close carries no point; rounding to
  // hundredths hides floating-point error in the cut points.
  std::ostringstream out;
  std::size_t at = 0;
  for (PathVerb verb : path.verbs) {
    if (verb == PathVerb::kClose) {
      out << "Z ";
      continue;
    }
    const Point& p = path.points[at++];
    out << (verb == PathVerb::kMove ? "M" : "L") << std::round(p.x * 100) / 100 << "," << std::round(p.y * 100) / 100 << " ";
  }
  return out.str();
}

// The first point becomes a move and the rest lines; a closed polyline gets a close verb with no
// point of its own.
Path polyline(std::initializer_list<Point> points, bool closed = false) {
  Path path;
  for (const Point& p : points) {
    path.verbs.push_back(path.verbs.empty() ? PathVerb::kMove : PathVerb::kLine);
    path.points.push_back(p);
  }
  if (closed) path.verbs.push_back(PathVerb::kClose);
  return path;
}

// Across the corner, pattern {4, 2} runs 3 along the first edge and 1 down the second, then the
// gap of 2 uses the rest. The closed outline is 2 + 2 + 2.83 long: dash 0-3 ends at (2, 1), gap
// 3-4 reaches (2, 2), and dash 4-7 covers the closing edge back to (0, 0). The transformed case
// measures after scaling by 2, so dashes are 2 long in output coordinates.
TEST(Dashes, CutsLinesIntoDashes) {
  const struct {
    const char* name;
    Path path;
    Transform transform;
    std::vector<double> pattern;
    std::string expected;
  } cases[] = {
      {"even dashes", polyline({{0, 0}, {10, 0}}), {}, {2, 2}, "M0,0 L2,0 M4,0 L6,0 M8,0 L10,0 "},
      {"across a corner", polyline({{0, 0}, {3, 0}, {3, 3}}), {}, {4, 2}, "M0,0 L3,0 L3,1 "},
      {"an odd pattern taken twice", polyline({{0, 0}, {4, 0}}), {}, {1}, "M0,0 L1,0 M2,0 L3,0 "},
      {"lengths after the transform", polyline({{0, 0}, {5, 0}}), {2, 0, 0, 2, 1, 1}, {2, 2},
       "M1,1 L3,1 M5,1 L7,1 M9,1 L11,1 "},
      {"a closed outline ends where it began", polyline({{0, 0}, {2, 0}, {2, 2}}, true), {}, {3, 1},
       "M0,0 L2,0 L2,1 M2,2 L0,0 "},
      {"no length: the path stays whole", polyline({{0, 0}, {4, 0}}), {}, {0, 0}, "M0,0 L4,0 "},
      {"negative: the path stays whole", polyline({{0, 0}, {4, 0}}), {}, {2, -1}, "M0,0 L4,0 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describe(dashPath(c.path, c.transform, c.pattern, 0.1)), c.expected) << c.name;
  }
}

// Half of a curve's length is on with equal dashes and gaps, whatever the chords.
TEST(Dashes, FollowsCurvesThroughChords) {
  // Control points at 55.2 of a radius of 100 make the usual cubic approximation of a quarter
  // circle.
  Path arc{{PathVerb::kMove, PathVerb::kCubic}, {{0, 0}, {0, 55.2}, {44.8, 100}, {100, 100}}};
  const Path dashed = dashPath(arc, {}, {5, 5}, 0.5);
  double on = 0;
  // Sums the length of every line segment from the point before it; moves start dashes and are not
  // counted, and verbs and points share an index because no verb here is a close.
  for (std::size_t i = 1; i < dashed.points.size(); ++i) {
    if (dashed.verbs[i] == PathVerb::kLine) on += std::hypot(dashed.points[i].x - dashed.points[i - 1].x, dashed.points[i].y - dashed.points[i - 1].y);
  }
  // The quarter circle is about 157.08 long, so with equal dashes and gaps about 78.5 should be
  // inked.
  const double quarterCircle = 3.14159265 * 100 / 2;
  EXPECT_NEAR(on, quarterCircle / 2, 5.0);
  // About 157 / 10 dashes, each a move and at least one line, yield more than 30 verbs.
  EXPECT_GT(dashed.verbs.size(), 30u);
}

}  // namespace
}  // namespace show::render
