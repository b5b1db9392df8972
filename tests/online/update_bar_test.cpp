// The update page's busy bar over its cycle.
#include <gtest/gtest.h>

#include "online/update_bar.h"

namespace {

using online::BarPlace;

TEST(UpdateBar, TurningPoints) {
  struct Case {
    BarPlace before;
    BarPlace after;
  };
  const Case cases[] = {
      {{50, 0}, {50, 3}},       // grows in place
      {{50, 99}, {50, 102}},    // the last growth overshoots 100
      {{50, 102}, {53, 102}},   // then slides
      {{647, 102}, {650, 102}},
      {{650, 102}, {653, 99}},  // from 650 it slides on while shrinking
      {{749, 3}, {50, 0}},      // gone: back home
  };
  for (const Case& c : cases) {
    BarPlace next = online::nextUpdateBarPlace(c.before);
    EXPECT_EQ(next, c.after) << c.before.left << "," << c.before.width << " gave " << next.left << ","
                             << next.width;
  }
}

TEST(UpdateBar, OneCycleIs268TicksAndEveryStepStaysOnTheBand) {
  BarPlace bar = online::kUpdateBarStart;
  int ticks = 0;
  int widest = 0, rightmost = 0;
  do {
    bar = online::nextUpdateBarPlace(bar);
    ++ticks;
    widest = std::max(widest, bar.width);
    rightmost = std::max(rightmost, bar.left);
    ASSERT_GE(bar.width, 0);
    ASSERT_LE(ticks, 1000) << "the bar never came back";
  } while (!(bar == online::kUpdateBarStart));
  EXPECT_EQ(ticks, online::kUpdateBarCycleTicks);
  EXPECT_EQ(ticks, 268);
  EXPECT_EQ(widest, 102);
  EXPECT_EQ(rightmost, 749);
}

TEST(UpdateBar, AWidthOffTheThreePixelGridStillComesHome) {
  // The template's bar starts 50 wide; should its timer ever run from there, it must not shrink
  // below zero and slide away.
  BarPlace bar{50, 50};
  int ticks = 0;
  while (!(bar == online::kUpdateBarStart) && ticks < 1000) {
    bar = online::nextUpdateBarPlace(bar);
    ++ticks;
    ASSERT_GE(bar.width, 0);
  }
  EXPECT_LT(ticks, 1000);
}

}  // namespace
