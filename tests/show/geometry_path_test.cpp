// The path writer: arcs end where the ellipse says, stay on it between their ends, are cut into
// quarter turns at most; quadratic Béziers and reopened figures.
#include "show/geometry/path_writer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

show::Point bezierAt(const show::Point* p, double t) {
  double u = 1 - t;
  double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x, a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

int count(const show::Path& path, show::PathVerb verb) {
  int n = 0;
  for (show::PathVerb v : path.verbs) n += v == verb;
  return n;
}

struct ArcCase {
  double rx, ry, start, sweep;
  int cubics;
};

// From a point on an ellipse centred at (100, 50), the arc's end is the ellipse's point at
// start + sweep, and each piece's middle lies on the ellipse too.
TEST(GeometryPath, ArcEndsOnTheAnalyticPointAndStaysOnTheEllipse) {
  const ArcCase cases[] = {
      {40, 20, 0, 90, 1},    {40, 20, 180, 90, 1},  {40, 20, 0, 100, 2},  {40, 20, 270, -135, 2},
      {40, 20, 10, 359, 4},  {40, 20, 0, 720, 4},   {25, 25, 45, 200, 3},  {60, 10, 355, 10, 1},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "arc " << c.rx << "x" << c.ry << " from " << c.start << " by " << c.sweep);
    const show::Point centre{100, 50};
    show::Point from = show::ellipsePointAt(c.rx, c.ry, c.start);
    show::Point to = show::ellipsePointAt(c.rx, c.ry, c.start + c.sweep);
    show::PathWriter writer(1, 1);
    writer.moveTo({centre.x + from.x, centre.y + from.y});
    writer.arcTo(c.rx, c.ry, c.start, c.sweep);
    show::Path path = writer.take();
    ASSERT_EQ(count(path, show::PathVerb::kCubic), c.cubics);
    EXPECT_NEAR(path.points.back().x, centre.x + to.x, 1e-9);
    EXPECT_NEAR(path.points.back().y, centre.y + to.y, 1e-9);
    for (std::size_t i = 1; i + 2 < path.points.size(); i += 3) {
      show::Point mid = bezierAt(&path.points[i - 1], 0.5);
      double onEllipse = std::pow((mid.x - centre.x) / c.rx, 2) + std::pow((mid.y - centre.y) / c.ry, 2);
      EXPECT_NEAR(onEllipse, 1, 1e-3) << "piece starting at point " << i - 1;
    }
  }
}

// The start angle is the angle of the picture: at 45 degrees on a 2:1 ellipse the point lies on
// the diagonal, not at the parameter 45.
TEST(GeometryPath, EllipseAnglesAreTheAnglesAsDrawn) {
  show::Point p = show::ellipsePointAt(200, 100, 45);
  EXPECT_NEAR(p.x, p.y, 1e-9);
  EXPECT_NEAR(p.x * p.x / (200.0 * 200) + p.y * p.y / (100.0 * 100), 1, 1e-12);
  show::Point down = show::ellipsePointAt(200, 100, 90);
  EXPECT_NEAR(down.x, 0, 1e-9);
  EXPECT_NEAR(down.y, 100, 1e-9);
}

TEST(GeometryPath, ArcOfNoSweepLeavesTheCurrentPoint) {
  show::PathWriter writer(1, 1);
  writer.moveTo({10, 10});
  writer.arcTo(5, 5, 90, 0);
  writer.lineTo({20, 10});
  show::Path path = writer.take();
  EXPECT_EQ(count(path, show::PathVerb::kCubic), 0);
  ASSERT_EQ(path.points.size(), 2u);
}

TEST(GeometryPath, QuadraticBecomesTheEqualCubic) {
  show::PathWriter writer(2, 3);
  writer.moveTo({0, 0});
  writer.quadraticTo({30, 60}, {60, 0});
  show::Path path = writer.take();
  ASSERT_EQ(path.verbs.size(), 2u);
  ASSERT_EQ(path.verbs[1], show::PathVerb::kCubic);
  // The quadratic's middle is (30, 30); scaled by (2, 3).
  show::Point mid = bezierAt(path.points.data(), 0.5);
  EXPECT_NEAR(mid.x, 60, 1e-9);
  EXPECT_NEAR(mid.y, 90, 1e-9);
}

// A line after a close starts from the closed figure's start, in a new figure.
TEST(GeometryPath, LineAfterCloseReopensAtTheFigureStart) {
  show::PathWriter writer(1, 1);
  writer.moveTo({5, 0});
  writer.lineTo({9, 0});
  writer.close();
  writer.lineTo({5, 7});
  show::Path path = writer.take();
  using V = show::PathVerb;
  EXPECT_EQ(path.verbs, (std::vector<V>{V::kMove, V::kLine, V::kClose, V::kMove, V::kLine}));
  EXPECT_EQ(path.points[2].x, 5);
  EXPECT_EQ(path.points[2].y, 0);
}

}  // namespace
