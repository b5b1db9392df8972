// Arrowheads: each kind's outline for a known tip, direction and size names.
#include "show/geometry/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using show::Point;

struct HeadCase {
  const char* type;
  const char* width;
  const char* length;
  bool filled;
  std::vector<Point> points;  // for a line 10000 wide, tip (0, 0), pointing down (0, 1)
  bool closed;
};

TEST(GeometryArrow, EachKindHasItsOutline) {
  // Pointing down, "back" from the tip is up (negative y) and "left" of the head is at positive x...
  // sizes: sm 2, med 3, lg 5 times the line's width.
  const HeadCase cases[] = {
      {"triangle", "sm", "lg", true, {{0, 0}, {-10000, -50000}, {10000, -50000}}, true},
      {"triangle", "med", "med", true, {{0, 0}, {-15000, -30000}, {15000, -30000}}, true},
      {"stealth", "lg", "sm", true, {{0, 0}, {-25000, -20000}, {0, -20000 * 2.0 / 3}, {25000, -20000}}, true},
      {"arrow", "med", "lg", false, {{-15000, -50000}, {0, 0}, {15000, -50000}}, false},
      {"diamond", "sm", "sm", true, {{0, 10000}, {-10000, 0}, {0, -10000}, {10000, 0}}, true},
      {"none", "med", "med", true, {}, false},
      {"spiral", "med", "med", true, {}, false},
  };
  for (const HeadCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.width << " " << c.length);
    show::ArrowHead head = show::arrowHead(c.type, c.width, c.length, 10000, {0, 0}, {0, 3});
    EXPECT_EQ(head.filled, c.filled);
    ASSERT_EQ(head.path.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_NEAR(head.path.points[i].x, c.points[i].x, 1e-6) << "point " << i;
      EXPECT_NEAR(head.path.points[i].y, c.points[i].y, 1e-6) << "point " << i;
    }
    EXPECT_EQ(!head.path.verbs.empty() && head.path.verbs.back() == show::PathVerb::kClose, c.closed);
  }
}

// The oval is centred on the line's end, its length along the line and its width across.
TEST(GeometryArrow, OvalSitsOnTheEnd) {
  show::ArrowHead head = show::arrowHead("oval", "lg", "sm", 10000, {500, 700}, {1, 0});
  ASSERT_EQ(head.path.verbs.size(), 6u);  // a move, four quarters, a close
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (std::size_t i = 0; i < head.path.points.size(); i += 3) {  // the on-curve points
    minX = std::min(minX, head.path.points[i].x);
    maxX = std::max(maxX, head.path.points[i].x);
    minY = std::min(minY, head.path.points[i].y);
    maxY = std::max(maxY, head.path.points[i].y);
  }
  EXPECT_NEAR(minX, 500 - 10000, 1e-6);
  EXPECT_NEAR(maxX, 500 + 10000, 1e-6);
  EXPECT_NEAR(minY, 700 - 25000, 1e-6);
  EXPECT_NEAR(maxY, 700 + 25000, 1e-6);
}

// A hairline still gets a visible head, and a direction of no length points along x.
TEST(GeometryArrow, HairlinesAndNoDirection) {
  show::ArrowHead head = show::arrowHead("triangle", "med", "med", 0, {0, 0}, {0, 0});
  ASSERT_EQ(head.path.points.size(), 3u);
  EXPECT_NEAR(head.path.points[1].x, -3 * 9525, 1e-6);
  EXPECT_NEAR(std::fabs(head.path.points[1].y), 1.5 * 9525, 1e-6);
}

}  // namespace
