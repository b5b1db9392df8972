// The 96-DPI layout scaled to a screen's DPI and the mouse's points back.
#include "player/dpi_scale.h"

#include <gtest/gtest.h>

namespace {

TEST(DpiScale, ValuesRoundToTheNearestPixel) {
  struct Case {
    int value, dpi, expected;
  } cases[] = {
      {350, 96, 350}, {350, 144, 525}, {150, 144, 225}, {150, 120, 188},  // 187.5 rounds up
      {1, 144, 2},    {-14, 144, -21}, {-21, 120, -26},                   // -26.25
      {-12, 192, -24}, {0, 144, 0},
      // No DPI, or one no monitor has, is taken as 96.
      {350, 0, 350},  {350, -144, 350}, {350, 100000, 350},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dpi::scaled(c.value, c.dpi), c.expected) << c.value << " at " << c.dpi;
  }
}

TEST(DpiScale, PointsGoBackToTheLayoutPartTheyShow) {
  // At 150 %, every screen pixel of a part maps back into that part.
  const player_layout::Box play = player_layout::kPlayButton;
  const player_layout::Box onScreen = dpi::scaled(play, 144);
  for (int x = onScreen.x; x < onScreen.x + onScreen.width; ++x) {
    EXPECT_EQ(player_layout::partAt(dpi::unscaled(x, 144), dpi::unscaled(onScreen.y, 144)),
              player_layout::Part::kPlay)
        << x;
  }
  EXPECT_EQ(dpi::unscaled(524, 144), 349);
  EXPECT_EQ(dpi::unscaled(0, 144), 0);
}

TEST(DpiScale, BoxesThatTouchStillTouch) {
  // The minimise and close links stand edge to edge; scaled one by one, a gap or overlap could open.
  for (int screenDpi : {96, 120, 144, 168, 192, 240}) {
    const player_layout::Box minimise = dpi::scaled(player_layout::kMinimise, screenDpi);
    const player_layout::Box close = dpi::scaled(player_layout::kClose, screenDpi);
    EXPECT_EQ(minimise.x + minimise.width, close.x) << screenDpi;
  }
}

TEST(DpiScale, FontsKeepFaceAndWeight) {
  const player_layout::FontSpec font = dpi::scaled(player_layout::kTitleFont, 144);
  EXPECT_EQ(font.face, player_layout::kTitleFont.face);
  EXPECT_EQ(font.height, -21);
  EXPECT_TRUE(font.bold);
}

}  // namespace
