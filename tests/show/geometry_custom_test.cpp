// Custom geometry: guides, paths in their own coordinate spaces, fill and stroke flags, the text
// box; and geometry that is wrong or absurd, which must cost only its outline.
#include "show/geometry/geometry.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <string>

#include "show/geometry/path_writer.h"
#include "show/geometry/shape_definition.h"

namespace {

using show::Point;

// Loads the text into the caller's document, which must outlive the returned node; a parse error
// is a test failure, and the root element is returned.
pugi::xml_node parse(pugi::xml_document& doc, const std::string& xml) {
  pugi::xml_parse_result result = doc.load_string(xml.c_str());
  EXPECT_TRUE(result) << result.description();
  return doc.first_child();
}

// Wraps the inner markup in a custGeom element that declares the DrawingML namespace prefix a.
std::string custGeom(const std::string& inner) {
  return "<a:custGeom xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main'>" + inner + "</a:custGeom>";
}

void expectPoint(Point actual, Point expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
}

// The first path's own 100 x 50 space is scaled into the 1000 x 2000 box by (10, 40); the second
// has no w or h and so stays in box units. Guides evaluate against the box: adj 20 gives half 10
// and right 100.
TEST(GeometryCustom, PathsScaleFromTheirOwnSpaceIntoTheBox) {
  pugi::xml_document doc;
  pugi::xml_node geometry = parse(doc, custGeom(R"(
    <a:avLst><a:gd name="adj" fmla="val 20"/></a:avLst>
    <a:gdLst><a:gd name="half" fmla="*/ adj 1 2"/><a:gd name="right" fmla="+- half 90 0"/></a:gdLst>
    <a:rect l="half" t="t" r="hc" b="b"/>
    <a:pathLst>
      <a:path w="100" h="50" fill="darken" stroke="0">
        <a:moveTo><a:pt x="half" y="0"/></a:moveTo>
        <a:lnTo><a:pt x="right" y="0"/></a:lnTo>
        <a:arcTo wR="10" hR="25" stAng="0" swAng="5400000"/>
        <a:close/>
      </a:path>
      <a:path fill="none">
        <a:moveTo><a:pt x="0" y="b"/></a:moveTo>
        <a:quadBezTo><a:pt x="hc" y="0"/><a:pt x="r" y="b"/></a:quadBezTo>
      </a:path>
    </a:pathLst>)"));
  show::ShapeOutline outline = show::customOutline(geometry, 1000, 2000);
  ASSERT_EQ(outline.paths.size(), 2u);

  const show::ShapePath& first = outline.paths[0];
  // fill="darken" becomes a shaded fill and stroke="0" turns the outline off.
  EXPECT_EQ(first.fill, show::PathShade::kDarken);
  EXPECT_FALSE(first.stroke);
  // Scaled by (10, 40): half = 10, right = 100; the arc's quarter turn from (100, 0) ends below
  // its centre (90, 0), 25 down.
  expectPoint(first.path.points[0], {100, 0}, "move");
  expectPoint(first.path.points[1], {1000, 0}, "line");
  expectPoint(first.path.points[first.path.points.size() - 1], {900, 1000}, "arc end");

  // A path that sets only fill="none" gets no fill but is still stroked.
  const show::ShapePath& second = outline.paths[1];
  EXPECT_EQ(second.fill, show::PathShade::kNone);
  EXPECT_TRUE(second.stroke);
  expectPoint(second.path.points.back(), {1000, 2000}, "unscaled path end");
  // The text box is in the shape's own units: guides, not path coordinates.
  EXPECT_NEAR(outline.textBox.x, 10, 1e-9);
  // The rectangle runs from half (10) to hc (500), giving 490, and from t (0) to b (2000).
  EXPECT_NEAR(outline.textBox.width, 490, 1e-9);
  EXPECT_NEAR(outline.textBox.height, 2000, 1e-9);
}

// An arc inside a scaled path ends where the scaled ellipse's point at its end angle lies.
TEST(GeometryCustom, ScaledArcEndsOnTheAnalyticPoint) {
  // The 200 x 200 path space goes into a 400 x 100 box, so x doubles and y halves; the move to
  // (150, 100) at start angle 0 places the centre 50 to its left.
  pugi::xml_document doc;
  pugi::xml_node geometry = parse(doc, custGeom(R"(
    <a:pathLst><a:path w="200" h="200">
      <a:moveTo><a:pt x="150" y="100"/></a:moveTo>
      <a:arcTo wR="50" hR="30" stAng="0" swAng="8000000"/>
    </a:path></a:pathLst>)"));
  show::ShapeOutline outline = show::customOutline(geometry, 400, 100);
  ASSERT_EQ(outline.paths.size(), 1u);
  // Centre (100, 100); end at 133.33 degrees on a 50 x 30 ellipse, then scaled by (2, 0.5).
  Point end = show::ellipsePointAt(50, 30, 8000000 / 60000.0);
  expectPoint(outline.end, {(100 + end.x) * 2, (100 + end.y) * 0.5}, "arc end");
  EXPECT_EQ(outline.paths[0].path.verbs.size(), 3u);  // a move and two quarter turns at most
}

// Each guide that cannot be evaluated becomes 0 on its own: zero divides by zero, ghost is 0 + 5 =
// 5, junk has an unknown operator, and early reads later before it exists, so 0 + 1 = 1. The
// rectangle then has l 0, r 5 and no b, so width 5 and height 0. The trailing commands are
// incomplete or unknown and must leave only finite points.
TEST(GeometryCustom, BadFormulasCostOnlyTheirValues) {
  pugi::xml_document doc;
  pugi::xml_node geometry = parse(doc, custGeom(R"(
    <a:gdLst>
      <a:gd name="zero" fmla="*/ w 1 0"/>
      <a:gd name="ghost" fmla="+- nowhere 5 0"/>
      <a:gd name="junk" fmla="?? 1 2 3"/>
      <a:gd name="early" fmla="+- later 1 0"/>
      <a:gd name="later" fmla="val 100"/>
    </a:gdLst>
    <a:rect l="nowhere" t="zero" r="ghost"/>
    <a:pathLst><a:path>
      <a:lnTo><a:pt x="ghost" y="zero"/></a:lnTo>
      <a:lnTo><a:pt x="junk" y="early"/></a:lnTo>
      <a:lnTo/>
      <a:cubicBezTo><a:pt x="1" y="1"/></a:cubicBezTo>
      <a:arcTo wR="0" hR="0" stAng="0" swAng="5400000"/>
      <a:unknownCommand/>
    </a:path></a:pathLst>)"));
  show::ShapeOutline outline = show::customOutline(geometry, 1000, 500);
  ASSERT_EQ(outline.paths.size(), 1u);
  const show::Path& path = outline.paths[0].path;
  ASSERT_GE(path.points.size(), 3u);
  expectPoint(path.points[0], {0, 0}, "a path without a move starts at the origin");
  expectPoint(path.points[1], {5, 0}, "unknown guide and a division by zero");
  expectPoint(path.points[2], {0, 1}, "unknown operator, and a guide used before it is defined");
  for (Point p : path.points) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_EQ(outline.textBox.width, 5);
  EXPECT_EQ(outline.textBox.height, 0);
}

// Only the width is made absurd, NaN, ±1e308 or infinity; it reaches the arc's radius through w
// and the line's end through r, and every point must stay finite.
TEST(GeometryCustom, SizesNoShapeHasStillGiveFinitePoints) {
  pugi::xml_document doc;
  pugi::xml_node geometry = parse(doc, custGeom(R"(
    <a:pathLst><a:path w="100" h="100">
      <a:moveTo><a:pt x="100" y="50"/></a:moveTo>
      <a:arcTo wR="w" hR="50" stAng="0" swAng="5400000"/>
      <a:lnTo><a:pt x="r" y="b"/></a:lnTo>
    </a:path></a:pathLst>)"));
  for (double size : {std::nan(""), 1e308, -1e308, HUGE_VAL}) {
    SCOPED_TRACE(testing::Message() << "size " << size);
    show::ShapeOutline outline = show::customOutline(geometry, size, 500);
    ASSERT_EQ(outline.paths.size(), 1u);
    for (Point q : outline.paths[0].path.points) ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
  }
}

// Builds piece times times, reserving the whole length once; with the counts here the strings run
// to millions of characters.
std::string repeated(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Far more guides, commands and paths than allowed: the outline must stop at kMaxPaths paths and
// at kMaxPathCommands points in total across them.
TEST(GeometryCustom, AbsurdCountsAreCutOff) {
  pugi::xml_document doc;
  std::string guides;
  for (int i = 0; i < 10000; ++i) {
    // Each guide adds 1 to the one before, and g0 reads the undefined g-1 as 0, so gi is i + 1
    // while within the budget.
    guides += "<a:gd name='g" + std::to_string(i) + "' fmla='+- g" + std::to_string(i - 1) + " 1 0'/>";
  }
  std::string manyCommands = "<a:path><a:moveTo><a:pt x='g100' y='g9999'/></a:moveTo>" +
                             repeated("<a:lnTo><a:pt x='1' y='1'/></a:lnTo>", 250000) + "</a:path>";
  std::string manyPaths = repeated("<a:path><a:moveTo><a:pt x='2' y='2'/></a:moveTo></a:path>", 5000);
  pugi::xml_node geometry = parse(doc, custGeom("<a:gdLst>" + guides + "</a:gdLst><a:pathLst>" + manyCommands +
                                                manyPaths + "</a:pathLst>"));
  show::ShapeOutline outline = show::customOutline(geometry, 1000, 500);
  EXPECT_EQ(outline.paths.size(), show::kMaxPaths);
  std::size_t points = 0;
  for (const show::ShapePath& p : outline.paths) points += p.path.points.size();
  EXPECT_EQ(points, show::kMaxPathCommands);
  // g100 is within the guide budget; g9999 is past it, so unknown.
  expectPoint(outline.paths[0].path.points[0], {101, 0}, "first point");
}

// The avLst is read from a preset geometry in document order, as names with values, a negative one
// kept; the URI on the root is not DrawingML's.
TEST(GeometryCustom, AdjustValuesAreReadFromAnyGeometry) {
  pugi::xml_document doc;
  pugi::xml_node geometry = parse(doc, R"(<a:prstGeom prst="roundRect" xmlns:a="urn:a"><a:avLst>
      <a:gd name="adj" fmla="val 30000"/><a:gd name="adj2" fmla="val -5"/></a:avLst></a:prstGeom>)");
  show::Adjustments adjust = show::readAdjustments(geometry);
  ASSERT_EQ(adjust.size(), 2u);
  EXPECT_EQ(adjust[0].first, "adj");
  EXPECT_EQ(adjust[0].second, 30000);
  EXPECT_EQ(adjust[1].second, -5);
  // The corner at 30000 of 100000 times the short side 500 gives 150, so the first point is (0,
  // 150).
  show::ShapeOutline outline = show::presetOutline("roundRect", adjust, 1000, 500);
  expectPoint(outline.paths[0].path.points[0], {0, 150}, "corner radius from the file's value");
}

}  // namespace
