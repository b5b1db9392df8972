// The standard window's caption, bar and play button through the extraction.
#include "player/player_screen.h"

#include <gtest/gtest.h>

#include "core/look/player_layout.h"

namespace {

// Percent and bar width both round down: 505/1000 is 50% and 151 of 300 pixels, 999/1000 is 99%
// and 299. A total of 0 counts as done, done past total stays at 100%, and totals above 32 bits
// still give 3/4 as 75% and 225.
TEST(PlayerScreen, CaptionAndBarFollowTheExtractionAndPlayWaitsForItsEnd) {
  struct Case {
    std::uint64_t done, total;
    std::string caption;
    int barWidth;
  };
  const Case cases[] = {
      {0, 1000, "正在准备播放...0%", 0},
      {1, 1000, "正在准备播放...0%", 0},
      {505, 1000, "正在准备播放...50%", 151},
      {999, 1000, "正在准备播放...99%", 299},
      {1000, 1000, "正在准备播放...100%", 300},
      {0, 0, "正在准备播放...100%", 300},  // nothing to extract
      {5000, 1000, "正在准备播放...100%", 300},
      {std::uint64_t(3) << 32, std::uint64_t(4) << 32, "正在准备播放...75%", 225},
  };
  for (const Case& c : cases) {
    PlayerScreen s = preparingScreen(c.done, c.total);
    EXPECT_EQ(s.caption, c.caption) << c.done << "/" << c.total;
    EXPECT_EQ(s.barWidth, c.barWidth) << c.done << "/" << c.total;
    // Play stays disabled at every stage of extraction, even at 100%.
    EXPECT_FALSE(s.playEnabled);
  }
  PlayerScreen ready = readyScreen();
  EXPECT_EQ(ready.caption, "准备完毕，请单击“播放”开始放映");
  EXPECT_EQ(ready.barWidth, player_layout::kBar.width);
  EXPECT_TRUE(ready.playEnabled);
}

}  // namespace
