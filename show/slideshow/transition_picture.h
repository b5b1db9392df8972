// Where the old and the new picture stand part way through a transition or a click's builds.
#pragma once

#include <vector>

#include "show/slideshow/build_timeline.h"
#include "show/slideshow/show_source.h"

namespace show {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// Both pictures are width x height. The old one is drawn first at oldAt, then the new one at
// newAt (scaled to it), cut to newClip and blended by newAlpha.
struct TransitionPicture {
  PixelRect oldAt;
  PixelRect newAt;
  PixelRect newClip;
  double newAlpha = 1;
  bool operator==(const TransitionPicture&) const = default;
};

// progress runs from 0 (the old picture alone) to 1 (the new one alone) and is bounded to that.
// Push and cover move the new picture in the direction's way, wipe uncovers it that way, split
// opens a band from the middle along the direction's axis, zoom grows from the middle; anything
// else is a fade.
TransitionPicture transitionAt(TransitionKind kind, double progress, int width, int height,
                               TransitionDirection direction = {});

// How a click's builds are drawn between its two pictures, which differ only where its shapes
// are: a wipe reveals them from the left, appearing takes no time, and every other effect fades.
struct BuildMotion {
  TransitionKind kind = TransitionKind::kCut;
  TransitionDirection direction{1, 0};
  double seconds = 0;
};
BuildMotion buildMotion(const std::vector<TimedStep>& steps);

}  // namespace show
