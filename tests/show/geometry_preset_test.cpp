// Preset shapes: a few at fixed sizes against points worked out from their formulas, the shape's
// adjust values over the defaults, and every preset of the table at several sizes.
#include "show/geometry/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "show/geometry/preset_shapes.h"

namespace {

using show::Point;

// Compares both coordinates to within 1e-6 and tags any failure with `what`, so a failure inside a
// loop says which point it was.
void expectPoint(Point actual, Point expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
}

// The points a path passes through: moves, line ends and Bézier ends, not control points.
std::vector<Point> onCurvePoints(const show::Path& path) {
  std::vector<Point> out;
  // `at` counts the points used so far. A cubic takes three (two control points and its end) and
  // every other verb but close takes one, so points[at - 1] is the end of the verb just read.
  // Example: move, cubic, close gives at 1 and then 4, which picks points[0] and points[3].
  std::size_t at = 0;
  for (show::PathVerb verb : path.verbs) {
    // A close owns no point, and counting one for it would shift every later index.
    if (verb == show::PathVerb::kClose) continue;
    at += verb == show::PathVerb::kCubic ? 3 : 1;
    out.push_back(path.points[at - 1]);
  }
  return out;
}

TEST(GeometryPreset, RoundRectCornerIsTheAdjustedShareOfTheShortSide) {
  struct Case {
    show::Adjustments adjust;
    double radius;
    Point afterCorner;
  };
  // The default adjust, 16667 taken as a share of 100000 of the short side 500, comes to 83.335.
  const double standard = 16667.0 / 100000 * 500;
  const Case cases[] = {
      {{}, standard, {standard, 0}},                // the default
      {{{"adj", 50000}}, 250, {250, 0}},            // a half-round end
      {{{"adj", 80000}}, 250, {250, 0}},            // pinned to a half
      {{{"adj", -10}}, 0, {1000, 0}},               // pinned to square: the corner is a point
      {{{"other", 50000}}, standard, {standard, 0}},  // a name the preset lacks changes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius);
    // The box is 1000 wide and 500 high, so the height is the short side that scales the corner.
    show::ShapeOutline outline = show::presetOutline("roundRect", c.adjust, 1000, 500);
    ASSERT_EQ(outline.paths.size(), 1u);
    std::vector<Point> points = onCurvePoints(outline.paths[0].path);
    ASSERT_GE(points.size(), 2u);
    // The path starts on the left edge, one radius down, and its first curve ends one radius along
    // the top edge. For the default that runs from (0, 83.335) to (83.335, 0).
    expectPoint(points[0], {0, c.radius}, "start of the top left corner");
    // With radius 0 the second on-curve point is already the top right corner, so the expectation
    // leaves no room for a zero-size corner curve between the two.
    expectPoint(points[1], c.afterCorner, "end of the top left corner");
    // The text box is inset by 0.29289 of the radius on each side. For the default radius that is
    // 83.335 × 0.29289 ≈ 24.408, which leaves a width of about 951.18; a radius of 250 gives an
    // inset of about 73.22.
    double inset = c.radius * 29289 / 100000;
    EXPECT_NEAR(outline.textBox.x, inset, 1e-6);
    EXPECT_NEAR(outline.textBox.width, 1000 - 2 * inset, 1e-6);
  }
}

TEST(GeometryPreset, RightArrowHeadAndShaft) {
  // With the default adjusts at 1000 × 500, the shaft spans y 125 to 375 and the head starts at x
  // 750, with its tip at (1000, 250).
  show::ShapeOutline outline = show::presetOutline("rightArrow", {}, 1000, 500);
  ASSERT_EQ(outline.paths.size(), 1u);
  const show::Path& path = outline.paths[0].path;
  const std::vector<Point> expected = {{0, 125},   {750, 125}, {750, 0}, {1000, 250},
                                       {750, 500}, {750, 375}, {0, 375}};
  // There are seven points for seven straight edges, so the size check fails if the path repeats
  // its start point or adds control points.
  ASSERT_EQ(path.points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) expectPoint(path.points[i], expected[i], "outline point");
  EXPECT_EQ(path.verbs.back(), show::PathVerb::kClose);
  EXPECT_NEAR(outline.textBox.x, 0, 1e-6);
  EXPECT_NEAR(outline.textBox.y, 125, 1e-6);
  // The text box reaches to x 875, past the base of the head and into the head itself.
  EXPECT_NEAR(outline.textBox.width, 875, 1e-6);
  EXPECT_NEAR(outline.textBox.height, 250, 1e-6);
}

TEST(GeometryPreset, EllipseTouchesItsBoxAndStaysOnTheCurve) {
  show::ShapeOutline outline = show::presetOutline("ellipse", {}, 1000, 500);
  ASSERT_EQ(outline.paths.size(), 1u);
  const show::Path& path = outline.paths[0].path;
  // The move and four curve ends go from the left midpoint round through the top, right and bottom
  // and back to the left.
  std::vector<Point> points = onCurvePoints(path);
  const std::vector<Point> expected = {{0, 250}, {500, 0}, {1000, 250}, {500, 500}, {0, 250}};
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) expectPoint(points[i], expected[i], "quarter point");
  // Each cubic starts at the previous end, points[i - 1], and has its control points and end at i,
  // i + 1 and i + 2. The stride of three holds only while the path is one move followed by cubics.
  for (std::size_t i = 1; i < path.points.size(); i += 3) {
    const Point* p = &path.points[i - 1];
    // The point of a cubic at t = 0.5 is (P0 + 3 P1 + 3 P2 + P3) / 8.
    Point mid{(p[0].x + 3 * p[1].x + 3 * p[2].x + p[3].x) / 8, (p[0].y + 3 * p[1].y + 3 * p[2].y + p[3].y) / 8};
    // The ellipse's equation, about the centre (500, 250) with radii 500 and 250, gives 1 for a
    // point on the curve. The 1e-3 tolerance leaves room for a cubic's small departure from a true
    // quarter ellipse.
    double onEllipse = std::pow((mid.x - 500) / 500, 2) + std::pow((mid.y - 250) / 250, 2);
    EXPECT_NEAR(onEllipse, 1, 1e-3);
  }
}

// The arc runs clockwise from its first angle to its second; its ends are the outline's ends.
TEST(GeometryPreset, ArcEndsAtItsAngles) {
  struct Case {
    show::Adjustments adjust;
    Point start, end, endDirection;
  };
  // 45 degrees as drawn on a 500 x 250 half-size ellipse: the parameter atan(500 / 250).
  const double t45 = std::atan2(500.0, 250.0);
  // The point at that parameter is 500 + 500 × 0.4472 ≈ 723.6 and 250 + 250 × 0.8944 ≈ 473.6. Both
  // offsets from the centre are about 223.6, so as seen on the box it lies at 45 degrees.
  const double c45x = 500 + 500 * std::cos(t45), c45y = 250 + 250 * std::sin(t45);
  // Angles are in 60000ths of a degree, so 5400000 is 90, 10800000 is 180 and 2700000 is 45. Since
  // y grows downward, clockwise at 0 degrees heads down, (0, 1), and at 90 degrees heads left,
  // (-1, 0). A zero end direction leaves the direction unchecked.
  const Case cases[] = {
      {{}, {500, 0}, {1000, 250}, {0, 1}},                                   // 270 to 0 degrees
      {{{"adj1", 0}, {"adj2", 5400000}}, {1000, 250}, {500, 500}, {-1, 0}},  // 0 to 90
      {{{"adj1", 10800000}, {"adj2", 2700000}}, {0, 250}, {c45x, c45y}, {0, 0}},  // 180 round to 45
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "arc to " << c.end.x << "," << c.end.y);
    show::ShapeOutline outline = show::presetOutline("arc", c.adjust, 1000, 500);
    // The arc gives a fill path with no stroke and then a stroked path with no fill.
    ASSERT_EQ(outline.paths.size(), 2u);
    EXPECT_FALSE(outline.paths[0].stroke);
    EXPECT_EQ(outline.paths[1].fill, show::PathShade::kNone);
    expectPoint(outline.start, c.start, "start");
    expectPoint(outline.end, c.end, "end");
    if (c.endDirection.x != 0 || c.endDirection.y != 0) {
      expectPoint(outline.endDirection, c.endDirection, "end direction");
    }
  }
}

TEST(GeometryPreset, ConnectorEndsPointAwayFromTheLine) {
  struct Case {
    const char* preset;
    Point start, startDirection, end, endDirection;
  };
  // The line runs from (0, 0) to (1000, 500), with direction (2, 1) / √5. Each end's direction
  // points outward along the line, so the start's is the negation of the end's.
  const double d = 1 / std::sqrt(5.0);
  // bentConnector3 leaves and arrives horizontally, while bentConnector2 turns once and arrives
  // heading down.
  const Case cases[] = {
      {"straightConnector1", {0, 0}, {-2 * d, -d}, {1000, 500}, {2 * d, d}},
      {"line", {0, 0}, {-2 * d, -d}, {1000, 500}, {2 * d, d}},
      {"bentConnector3", {0, 0}, {-1, 0}, {1000, 500}, {1, 0}},
      {"bentConnector2", {0, 0}, {-1, 0}, {1000, 500}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    // With the default adjusts the ends sit at opposite corners of the 1000 × 500 box.
    show::ShapeOutline outline = show::presetOutline(c.preset, {}, 1000, 500);
    expectPoint(outline.start, c.start, "start");
    expectPoint(outline.startDirection, c.startDirection, "start direction");
    expectPoint(outline.end, c.end, "end");
    expectPoint(outline.endDirection, c.endDirection, "end direction");
  }
}

// Shaded faces and outline-only paths come through as the presets state them.
TEST(GeometryPreset, PathsKeepTheirFillModeAndStroke) {
  using show::PathShade;
  struct Case {
    const char* preset;
    std::vector<std::pair<PathShade, bool>> paths;  // fill, stroke
  };
  // Each case lists the paths in the order the preset gives them. Cube and can shade their faces
  // without a stroke, then add one unfilled path that draws the outline.
  const Case cases[] = {
      {"cube", {{PathShade::kNormal, false}, {PathShade::kDarkenLess, false}, {PathShade::kLightenLess, false},
                {PathShade::kNone, true}}},
      {"can", {{PathShade::kNormal, false}, {PathShade::kLighten, false}, {PathShade::kNone, true}}},
      {"rect", {{PathShade::kNormal, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    show::ShapeOutline outline = show::presetOutline(c.preset, {}, 1000, 500);
    // Comparing the sizes first keeps the index loop below in range.
    ASSERT_EQ(outline.paths.size(), c.paths.size());
    for (std::size_t i = 0; i < c.paths.size(); ++i) {
      EXPECT_EQ(outline.paths[i].fill, c.paths[i].first) << "path " << i;
      EXPECT_EQ(outline.paths[i].stroke, c.paths[i].second) << "path " << i;
    }
  }
}

TEST(GeometryPreset, UnknownNameGivesARectangle) {
  // The fallback rectangle fills a box of whatever size is asked, here 300 × 200.
  show::ShapeOutline outline = show::presetOutline("noSuchShape", {}, 300, 200);
  ASSERT_EQ(outline.paths.size(), 1u);
  const std::vector<Point> expected = {{0, 0}, {300, 0}, {300, 200}, {0, 200}};
  // Four points means the rectangle adds no repeated closing point.
  ASSERT_EQ(outline.paths[0].path.points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    expectPoint(outline.paths[0].path.points[i], expected[i], "corner");
  }
}

TEST(GeometryPreset, TableHoldsTheStandardsShapesInOrder) {
  std::vector<std::string_view> names = show::presetNames();
  // There are 187 names in all. is_sorted on string_view compares character codes, so capitals
  // sort before lower-case letters.
  EXPECT_EQ(names.size(), 187u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  for (const char* name : {"rect", "ellipse", "roundRect", "line", "straightConnector1", "bentConnector2",
                           "bentConnector3", "curvedConnector3", "rightArrow", "leftArrow", "upArrow",
                           "downArrow", "triangle", "rtTriangle", "parallelogram", "trapezoid", "diamond",
                           "pentagon", "hexagon", "octagon", "chevron", "homePlate", "star5",
                           "wedgeRectCallout", "wedgeRoundRectCallout", "flowChartProcess",
                           "flowChartDecision", "flowChartAlternateProcess", "snip1Rect", "round2SameRect",
                           "plus", "can", "cube", "arc", "blockArc", "donut", "chord", "pie", "cloud"}) {
    // Each name in this list must be found by the lookup.
    EXPECT_NE(show::findPresetDefinition(name), nullptr) << name;
  }
}

// Every preset at ordinary, tall, degenerate and tiny sizes: some outline, every point finite and
// near the box (callouts and their pointers reach out of it, but not far).
TEST(GeometryPreset, EveryPresetGivesFinitePointsNearItsBox) {
  struct Size {
    double width, height;
  };
  // The sizes are ordinary wide and tall boxes, a large square, zero width, zero height and a 1 ×
  // 1 box. The zero sides check that no formula divides its way to a non-finite value.
  const Size sizes[] = {{1000, 500}, {500, 1000}, {914400, 914400}, {0, 1000}, {1000, 0}, {1, 1}};
  for (std::string_view name : show::presetNames()) {
    for (const Size& size : sizes) {
      SCOPED_TRACE(testing::Message() << name << " at " << size.width << " x " << size.height);
      show::ShapeOutline outline = show::presetOutline(name, {}, size.width, size.height);
      ASSERT_FALSE(outline.paths.empty());
      // Points may stray outside the box by twice its longer side. At 1000 × 500, x may run from
      // -2000 to 3000 and y from -2000 to 2500; at 1 × 1 the margin is 2.
      double reach = 2 * std::max(size.width, size.height);
      std::size_t points = 0;
      for (const show::ShapePath& p : outline.paths) {
        points += p.path.points.size();
        for (Point q : p.path.points) {
          // ASSERT returns from the test body, so the first bad point ends the whole test and not
          // just this size.
          ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
          ASSERT_TRUE(q.x >= -reach && q.x <= size.width + reach) << "x " << q.x;
          ASSERT_TRUE(q.y >= -reach && q.y <= size.height + reach) << "y " << q.y;
        }
      }
      // All paths together need at least two points, so an outline made of a single move fails.
      EXPECT_GE(points, 2u);
    }
  }
}

}  // namespace
