// Which part of the player window a point falls on, and how wide the bar is.
#include "core/look/player_layout.h"

namespace player_layout {

Part partAt(int x, int y) {
  if (kMinimise.contains(x, y)) return Part::kMinimise;
  if (kClose.contains(x, y)) return Part::kClose;
  if (kPlayButton.contains(x, y)) return Part::kPlay;
  return Part::kBackground;
}

int barWidth(double fraction) {
  // Written so that a NaN lands on an empty bar.
  if (!(fraction > 0)) return 0;
  if (fraction >= 1) return kBar.width;
  return static_cast<int>(fraction * kBar.width);
}

}  // namespace player_layout
