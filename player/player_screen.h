// What the standard window says and shows at each moment of the player's work.
#pragma once

#include <cstdint>
#include <string>

struct PlayerScreen {
  std::string caption;  // GBK
  int barWidth = 0;     // pixels of the bar
  bool playEnabled = false;
};

// While extracting: the caption with the percentage done, the bar as far, play not yet possible.
PlayerScreen preparingScreen(std::uint64_t done, std::uint64_t total);

// Once everything is extracted: the ready text, a full bar, play possible.
PlayerScreen readyScreen();
