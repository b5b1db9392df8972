// The page-loading bar's width for a load's progress.
#include <gtest/gtest.h>

#include "online/loading_bar.h"

namespace {

TEST(LoadingBar, PercentTimes778HundredthsTruncated) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 7}, {10, 77}, {33, 256}, {50, 389}, {99, 770}, {100, 778}};
  for (auto [percent, width] : cases) EXPECT_EQ(online::loadingBarWidth(percent), width) << percent << " %";
}

}  // namespace
