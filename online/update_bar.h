// The busy bar of the update page: grows in place, slides right, shrinks away, starts over.
#pragma once

namespace online {

struct BarPlace {
  int left = 0;
  int width = 0;
  bool operator==(const BarPlace&) const = default;
};

// Where a check leaves the bar, and where each cycle starts.
inline constexpr BarPlace kUpdateBarStart{50, 0};
// One cycle from kUpdateBarStart back to it, in timer ticks.
inline constexpr int kUpdateBarCycleTicks = 268;

// The bar's place one timer tick later.
BarPlace nextUpdateBarPlace(BarPlace bar);

}  // namespace online
