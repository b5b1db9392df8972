// Line heights, paragraph spacing, alignment, the bullet's gap, anchors and column flow.
#include "show/text/line_rules.h"

#include <gtest/gtest.h>

#include "show/text/column_flow.h"
#include "show/text/line_breaker.h"
#include "fixed_measurer.h"

namespace show {
namespace {

using show_test::kPt;

// The expected height is size times the sum of ascent, descent and line gap, in kPt units: 0.75 +
// 0.25 + 0.2 = 1.2 ems at 20 pt gives 24 pt.
TEST(TextLineRules, SingleLineHeightIsTheFontsOwnHeight) {
  const struct {
    FontMetrics metrics;
    double size;
    double expectedPoints;
  } cases[] = {
      {{0.8, 0.2, 0}, 10, 10},
      {{0.952, 0.269, 0}, 18, 18 * 1.221},  // a face with tall metrics
      {{0.75, 0.25, 0.2}, 20, 24},           // the line gap counts
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(singleLineHeight(c.metrics, c.size), c.expectedPoints * kPt, 1e-6) << c.size;
  }
}

TEST(TextLineRules, BulletedLinesAreTheirShareTallAboveTheText) {
  const struct {
    const char* name;
    FontMetrics face, expected;
  } cases[] = {
      {"a tight face grows above the text", {0.905, 0.212, 0.033}, {1.2 - 0.212 - 0.033, 0.212, 0.033}},
      {"no gap", {0.8, 0.2, 0}, {1.0, 0.2, 0}},
      {"a tall face comes down to the share", {0.952, 0.269, 0}, {1.2 - 0.269, 0.269, 0}},
      {"exactly the share stays", {0.9, 0.3, 0}, {0.9, 0.3, 0}},
  };
  for (const auto& c : cases) {
    const FontMetrics grown = bulletedLineMetrics(c.face);
    // Only the ascent is recomputed by subtraction, so only it is compared with a tolerance.
    EXPECT_NEAR(grown.ascent, c.expected.ascent, 1e-12) << c.name;
    EXPECT_DOUBLE_EQ(grown.descent, c.expected.descent) << c.name;
    EXPECT_DOUBLE_EQ(grown.lineGap, c.expected.lineGap) << c.name;
  }
}

TEST(TextLineRules, HeaderLineGapIsWhatTheHeaderAddsBeyondWindowsMetrics) {
  const struct {
    const char* name;
    double hheaAscender, hheaDescender, hheaGap, winAscent, winDescent, expected;  // ems
  } cases[] = {
      {"header gap only repeats a tall Windows ascent (Office's default face)", 0.75, -0.25, 0.221, 0.952, 0.269, 0},
      {"header a little taller (Arial's metric twin)", 0.905, -0.212, 0.033, 0.905, 0.212, 0.033},
      {"no gap anywhere (a CJK face)", 1.16, -0.288, 0, 1.16, 0.288, 0},
      {"Windows metrics taller than the header", 0.8, -0.2, 0, 0.9, 0.25, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(headerLineGap(c.hheaAscender, c.hheaDescender, c.hheaGap, c.winAscent, c.winDescent), c.expected, 1e-9)
        << c.name;
  }
}

// A share line height is (share - reduction) times the single line, so 1.5 - 0.1 gives 14 pt of
// 10. Set points replace the share and are scaled by 1 - reduction, so 20 pt gives 18. A share
// below the reduction yields 0, not a negative height.
TEST(TextLineRules, LineHeightShareOrPoints) {
  const struct {
    const char* name;
    double share;
    std::optional<double> points;
    double reduction;
    double expectedPoints;  // of a 10 pt single line
  } cases[] = {
      {"single", 1, {}, 0, 10},
      {"one and a half", 1.5, {}, 0, 15},
      {"less than single", 0.8, {}, 0, 8},
      {"autofit reduction comes off the share", 1, {}, 0.2, 8},
      {"reduction on a larger share", 1.5, {}, 0.1, 14},
      {"exact points", 1, 24.0, 0, 24},
      {"exact points reduced", 1, 20.0, 0.1, 18},
      {"never negative", 0.1, {}, 0.2, 0},
  };
  for (const auto& c : cases) {
    TextParagraph p;
    p.lineSpacingShare = c.share;
    p.lineSpacingPoints = c.points;
    EXPECT_NEAR(lineHeight(10 * kPt, p, c.reduction), c.expectedPoints * kPt, 1e-6) << c.name;
  }
}

// Points are used as given. When a share is also set, it takes over and is multiplied by the
// second argument, so 0.5 of 20 gives 10 pt. A negative space before becomes 0.
TEST(TextLineRules, SpaceBeforeAndAfter) {
  TextParagraph points;
  points.spaceBeforePoints = 6;
  points.spaceAfterPoints = 3;
  // A copy of points, so both the shares and the points are set.
  TextParagraph shares = points;
  shares.spaceBeforeShare = 0.5;
  shares.spaceAfterShare = 0.25;
  TextParagraph negative;
  negative.spaceBeforePoints = -4;
  EXPECT_DOUBLE_EQ(spaceBefore(points, 20), 6 * kPt);
  EXPECT_DOUBLE_EQ(spaceAfter(points, 20), 3 * kPt);
  EXPECT_DOUBLE_EQ(spaceBefore(shares, 20), 10 * kPt);
  EXPECT_DOUBLE_EQ(spaceAfter(shares, 20), 5 * kPt);
  EXPECT_DOUBLE_EQ(spaceBefore(negative, 20), 0);
}

// LineFill gives an offset for the whole line plus extra width per space and per gap. Centre takes
// half the slack and right all of it, even when slack is negative. Justify splits positive slack
// over spaces, or over gaps when there are none (30 / 2 = 15, 30 / 3 = 10), and skips the last
// line. Distributed also fills the last line and uses gaps even when spaces exist (30 / 6 = 5). It
// centres a line with no gaps.
TEST(TextLineRules, AlignLine) {
  const struct {
    const char* name;
    TextAlign align;
    double slack;
    std::size_t spaces, gaps;
    bool last;
    LineFill expected;
  } cases[] = {
      {"left", TextAlign::kLeft, 30, 2, 9, false, {0, 0, 0}},
      {"centre", TextAlign::kCenter, 30, 2, 9, false, {15, 0, 0}},
      {"right", TextAlign::kRight, 30, 2, 9, false, {30, 0, 0}},
      {"centre overflowing", TextAlign::kCenter, -10, 0, 0, false, {-5, 0, 0}},
      {"justify stretches spaces", TextAlign::kJustify, 30, 2, 9, false, {0, 15, 0}},
      {"justify without spaces stretches gaps", TextAlign::kJustify, 30, 0, 3, false, {0, 0, 10}},
      {"justify leaves the last line", TextAlign::kJustify, 30, 2, 9, true, {0, 0, 0}},
      {"justify never squeezes", TextAlign::kJustify, -5, 2, 9, false, {0, 0, 0}},
      {"distributed includes the last line", TextAlign::kDistributed, 30, 2, 6, true, {0, 0, 5}},
      {"distributed single character centres", TextAlign::kDistributed, 30, 0, 0, true, {15, 0, 0}},
  };
  for (const auto& c : cases) {
    const LineFill fill = alignLine(c.align, c.slack, c.spaces, c.gaps, c.last);
    EXPECT_DOUBLE_EQ(fill.offset, c.expected.offset) << c.name;
    EXPECT_DOUBLE_EQ(fill.perSpace, c.expected.perSpace) << c.name;
    EXPECT_DOUBLE_EQ(fill.perGap, c.expected.perGap) << c.name;
  }
}

// The arguments are the text margin, the bullet's start, its width and a space width. A bullet
// ending at or before a margin beyond its start puts the text at the margin. A bullet ending past
// that margin moves the text to kDefaultTabEmu. With no hanging gap, the text follows the bullet
// plus one space, as in 914400 + 10000 + 3000.
TEST(TextLineRules, TextStartAfterBullet) {
  const struct {
    double margin, bulletStart, bulletWidth, expected;
  } cases[] = {
      {342900, 0, 100000, 342900},                 // fits the hanging gap
      {342900, 0, 342900, 342900},                 // exactly fits
      {100000, 0, 200000, kDefaultTabEmu},         // wider: the next tab stop
      {0, 0, 50000, 50000 + 3000},                 // no hanging gap at all: a space after the bullet
      {914400, 914400, 10000, 924400 + 3000},      // indented bullet, no hanging: a space after it
      {342900, 100000, 342900, kDefaultTabEmu},     // hangs a little, too wide: the next tab stop
  };
  constexpr double kSpace = 3000;
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(textStartAfterBullet(c.margin, c.bulletStart, c.bulletWidth, kSpace), c.expected)
        << c.margin << " " << c.bulletStart << " " << c.bulletWidth;
  }
}

// Middle takes half of room minus content and bottom all of it, so content taller than the room
// gives a negative offset: 100 - 140 = -40, and half that for middle.
TEST(TextLineRules, AnchorOffset) {
  const struct {
    TextAnchor anchor;
    double room, content, expected;
  } cases[] = {
      {TextAnchor::kTop, 100, 40, 0},     {TextAnchor::kMiddle, 100, 40, 30},
      {TextAnchor::kBottom, 100, 40, 60}, {TextAnchor::kTop, 100, 140, 0},
      {TextAnchor::kMiddle, 100, 140, -20}, {TextAnchor::kBottom, 100, 140, -40},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(anchorOffset(c.anchor, c.room, c.content), c.expected)
        << static_cast<int>(c.anchor) << " " << c.content;
  }
}

// Each FlowLine's first number is the space above it and the second its height, as the tops show:
// in one 20-high column the third line starts at 20 + 5 = 25. A line that would pass the column
// height moves to the next column and keeps its space above at the column top. The last column is
// the exception and takes all remaining lines. An empty column still takes a line taller than
// itself.
TEST(TextColumnFlow, FillsColumnsInOrder) {
  const std::vector<FlowLine> lines = {{0, 10}, {0, 10}, {5, 10}, {0, 10}, {5, 10}};
  const struct {
    const char* name;
    double height;
    std::size_t columns;
    std::vector<std::size_t> columnOf;
    std::vector<double> tops;
    double flowHeight;
  } cases[] = {
      {"one column overflows", 20, 1, {0, 0, 0, 0, 0}, {0, 10, 25, 35, 50}, 62},
      {"two columns", 25, 2, {0, 0, 1, 1, 1}, {0, 10, 5, 15, 30}, 42},
      {"three columns", 25, 3, {0, 0, 1, 1, 2}, {0, 10, 5, 15, 5}, 25},
      {"a line taller than the column still goes in", 5, 3, {0, 1, 2, 2, 2}, {0, 0, 5, 15, 30}, 42},
  };
  for (const auto& c : cases) {
    const Flow flow = flowLines(lines, 2, c.height, c.columns);
    ASSERT_EQ(flow.places.size(), lines.size()) << c.name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(flow.places[i].column, c.columnOf[i]) << c.name << " line " << i;
      EXPECT_DOUBLE_EQ(flow.places[i].top, c.tops[i]) << c.name << " line " << i;
    }
    // In each case, the expected height is the larger of the column height and the last line's
    // bottom plus the 2 passed to flowLines. That gives 60 + 2 = 62 in one column, while in three
    // columns 15 + 2 stays below 25.
    EXPECT_DOUBLE_EQ(flow.height, c.flowHeight) << c.name;
  }
}

// The expected height is that of ceil(6 / columns) lines, never less than one line. Six lines over
// 4 columns need 2 lines, 10 columns still need 1, and no lines give 0.
TEST(TextColumnFlow, BalancedHeight) {
  const std::vector<FlowLine> lines(6, FlowLine{0, 12700});
  EXPECT_DOUBLE_EQ(balancedHeight(lines, 0, 1), 6 * 12700);
  EXPECT_DOUBLE_EQ(balancedHeight(lines, 0, 2), 3 * 12700);
  EXPECT_DOUBLE_EQ(balancedHeight(lines, 0, 4), 2 * 12700);
  EXPECT_DOUBLE_EQ(balancedHeight(lines, 0, 10), 12700);
  EXPECT_DOUBLE_EQ(balancedHeight({}, 0, 2), 0);
}

}  // namespace
}  // namespace show
