// The player window's layout: which part answers the mouse where, and how wide the bar grows.
#include "core/look/player_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using player_layout::Part;

// Each place is probed on both sides of its edges: minimise takes x 308 to 327 and close 328 to
// 347, both down to row 20, and play takes x 132 to 211 over rows 96 to 127; one step beyond any
// of these is the background.
TEST(PlayerLayout, PartsAnswerTheMouseWithinTheirPlacesOnly) {
  struct Case {
    int x, y;
    Part part;
  };
  const Case cases[] = {
      {308, 1, Part::kMinimise},   {327, 20, Part::kMinimise}, {328, 1, Part::kClose},    {347, 20, Part::kClose},
      {307, 10, Part::kBackground}, {348, 10, Part::kBackground}, {320, 21, Part::kBackground},
      {132, 96, Part::kPlay},       {211, 127, Part::kPlay},     {212, 110, Part::kBackground},
      {131, 110, Part::kBackground}, {170, 128, Part::kBackground}, {100, 10, Part::kBackground},
      {0, 0, Part::kBackground},    {349, 149, Part::kBackground},
  };
  for (const Case& c : cases) EXPECT_EQ(player_layout::partAt(c.x, c.y), c.part) << c.x << "," << c.y;
}

TEST(PlayerLayout, BarGrowsWithTheFractionAndStaysInside) {
  struct Case {
    double fraction;
    int width;
  };
  // A full bar is 300 pixels and the width is cut down, not rounded: 0.0033 × 300 = 0.99 gives 0
  // and 0.0034 × 300 = 1.02 gives 1. Fractions below 0 or above 1, NaN and infinity stay within 0
  // to 300.
  const Case cases[] = {
      {0, 0}, {0.0033, 0}, {0.0034, 1}, {0.5, 150}, {0.999, 299}, {1, 300}, {1.5, 300}, {-0.5, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::infinity(), 300},
  };
  for (const Case& c : cases) EXPECT_EQ(player_layout::barWidth(c.fraction), c.width) << c.fraction;
}

}  // namespace
