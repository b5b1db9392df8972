// The standard window's caption, bar and play button through the extraction.
#include "player/player_screen.h"

#include "core/look/player_layout.h"
#include "player/player_texts.h"

PlayerScreen preparingScreen(std::uint64_t done, std::uint64_t total) {
  // Nothing to extract counts as done; a total that shrank below done as well.
  const double fraction = total == 0 || done >= total ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  PlayerScreen s;
  s.caption = std::string(player_text::kPreparing) + std::to_string(static_cast<int>(fraction * 100)) + "%";
  s.barWidth = player_layout::barWidth(fraction);
  s.playEnabled = false;
  return s;
}

PlayerScreen readyScreen() {
  PlayerScreen s;
  s.caption = std::string(player_text::kReady);
  s.barWidth = player_layout::kBar.width;
  s.playEnabled = true;
  return s;
}
