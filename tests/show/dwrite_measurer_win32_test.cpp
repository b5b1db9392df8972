// The DirectWrite measurer: metrics, advances per UTF-16 unit, and where lines may break.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "show/render/dwrite_measurer_win32.h"

namespace show::render {
namespace {

struct DwriteMeasurerTest : ::testing::Test {
  void SetUp() override {
    fonts = DwriteFonts::create();
    ASSERT_TRUE(fonts);
    measurer = std::make_unique<DwriteMeasurer>(*fonts);
  }
  std::unique_ptr<DwriteFonts> fonts;
  std::unique_ptr<DwriteMeasurer> measurer;
};

std::string breaksText(const std::vector<bool>& breaks) {
  std::string out;
  for (bool b : breaks) out += b ? '|' : '.';
  return out;
}

TEST_F(DwriteMeasurerTest, BreaksByThePlatformsRules) {
  struct {
    std::u16string text;
    std::vector<int> mustBreakAfter;
    std::vector<int> mustNotBreakAfter;
  } cases[] = {
      {u"hello world", {5}, {0, 1, 2, 3, 6, 7, 8, 9}},
      {u"\u4e2d\u6587\u5b57", {0, 1}, {}},                       // between Han characters
      {u"\u4e2d\u3002\u6587", {1}, {0}},                         // never before a full stop
      {u"\u4e2d\uff08\u6587\uff09", {0}, {1}},                   // never after an opening bracket
  };
  for (const auto& c : cases) {
    const std::vector<bool> breaks = measurer->breaksAfter(c.text);
    ASSERT_EQ(breaks.size(), c.text.size());
    for (int i : c.mustBreakAfter) EXPECT_TRUE(breaks[i]) << "after " << i << " in " << breaksText(breaks);
    for (int i : c.mustNotBreakAfter) EXPECT_FALSE(breaks[i]) << "after " << i << " in " << breaksText(breaks);
  }
}

TEST_F(DwriteMeasurerTest, AdvancesGrowWithTheSizeAndClustersCountOnce) {
  const FontFace small{u"", 10}, large{u"", 20};
  const std::vector<double> a = measurer->advances(small, u"HHi"), b = measurer->advances(large, u"HHi");
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_GT(a[0], 3.0);
  EXPECT_LT(a[0], 10.0);
  EXPECT_GT(a[0], a[2]);  // H is wider than i
  EXPECT_NEAR(b[0], 2 * a[0], 0.5);
  // A letter and its combining accent are one cluster: the accent's unit gets nothing.
  const std::vector<double> accented = measurer->advances(small, u"e\u0301x");
  ASSERT_EQ(accented.size(), 3u);
  EXPECT_GT(accented[0], 0);
  EXPECT_EQ(accented[1], 0);
  EXPECT_GT(accented[2], 0);
  EXPECT_TRUE(measurer->advances(small, u"").empty());
}

TEST_F(DwriteMeasurerTest, MetricsComeFromTheFace) {
  for (const FontFace& face : {FontFace{u"", 12}, FontFace{u"No Such Family At All", 12, true}}) {
    const FontMetrics m = measurer->metrics(face);
    EXPECT_GT(m.ascent, 0.5);
    EXPECT_LT(m.ascent, 1.5);
    EXPECT_GT(m.descent, 0.05);
    EXPECT_LT(m.descent, 0.6);
    EXPECT_GE(m.lineGap, 0);
  }
}

}  // namespace
}  // namespace show::render
