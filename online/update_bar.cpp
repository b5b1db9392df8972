// One tick of the update page's busy bar.
#include "online/update_bar.h"

namespace online {

namespace {
constexpr int kStep = 3;
constexpr int kHomeLeft = 50;
constexpr int kGrowUntil = 100;    // grows in place while narrower than this
constexpr int kShrinkFrom = 650;   // shrinks while sliding on from this left edge
}  // namespace

BarPlace nextUpdateBarPlace(BarPlace bar) {
  if (bar.width < kGrowUntil && bar.left == kHomeLeft) return {bar.left, bar.width + kStep};
  if (bar.left < kShrinkFrom) return {bar.left + kStep, bar.width};
  BarPlace next{bar.left + kStep, bar.width - kStep};
  // A check starts the bar at width 0, so it shrinks to exactly 0; from any other width it must
  // not shrink on below 0 and slide away for ever.
  if (next.width <= 0) next = {kHomeLeft, 0};
  return next;
}

}  // namespace online
