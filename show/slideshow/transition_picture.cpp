// The geometry of transitions, in whole pixels.
#include "show/slideshow/transition_picture.h"

#include <algorithm>
#include <cmath>

namespace show {
namespace {

// lround rounds halves away from zero: progress 0.5 of 101 pixels gives 51.
int part(double progress, int length) { return static_cast<int>(std::lround(progress * length)); }

}  // namespace

TransitionPicture transitionAt(TransitionKind kind, double progress, int width, int height,
                               TransitionDirection direction) {
  // NaN counts as done, so a bad progress shows the new picture alone rather than some blend.
  const double t = std::isnan(progress) ? 1 : std::clamp(progress, 0.0, 1.0);
  const PixelRect whole{0, 0, width, height};
  TransitionPicture p{whole, whole, whole, 1};
  const int dx = std::clamp(direction.dx, -1, 1), dy = std::clamp(direction.dy, -1, 1);
  const int doneX = part(t, width), doneY = part(t, height);
  // Where the new picture stands while it moves in along the direction.
  const PixelRect movingIn{-dx * (width - doneX), -dy * (height - doneY), width, height};
  switch (drawnTransition(kind)) {
    case TransitionKind::kCut:
      break;
    case TransitionKind::kPush:
      p.oldAt = {dx * doneX, dy * doneY, width, height};
      p.newAt = movingIn;
      break;
    case TransitionKind::kCover:
      p.newAt = movingIn;
      break;
    case TransitionKind::kWipe:
      // dx below 0 reveals from the right edge; when dx and dy are both set, the vertical clip
      // replaces the horizontal one.
      if (dx != 0) p.newClip = {dx < 0 ? width - doneX : 0, 0, doneX, height};
      if (dy != 0) p.newClip = {0, dy < 0 ? height - doneY : 0, width, doneY};
      break;
    case TransitionKind::kSplit:
      // For width 800 and doneX 200, the band is x 300 to 500, centred; no horizontal direction
      // means a vertical band.
      if (dx != 0) p.newClip = {(width - doneX) / 2, 0, doneX, height};
      else p.newClip = {0, (height - doneY) / 2, width, doneY};
      break;
    case TransitionKind::kZoom:
      // Zoom grows the new picture from the centre while it also fades in.
      p.newAt = {(width - doneX) / 2, (height - doneY) / 2, doneX, doneY};
      p.newAlpha = t;
      break;
    case TransitionKind::kFade:
    case TransitionKind::kOther:
      p.newAlpha = t;
      break;
  }
  return p;
}

BuildMotion buildMotion(const std::vector<TimedStep>& steps) {
  BuildMotion motion;
  motion.seconds = timelineSeconds(steps);
  if (motion.seconds <= 0) return motion;
  // Any step drawn as anything but a wipe or an appearance turns the whole click into a fade; the
  // direction stays the default {1, 0}.
  const bool allWipes = std::all_of(steps.begin(), steps.end(), [](const TimedStep& s) {
    return s.drawnAs == ClickStep::Effect::kWipe || s.drawnAs == ClickStep::Effect::kAppear;
  });
  motion.kind = allWipes ? TransitionKind::kWipe : TransitionKind::kFade;
  return motion;
}

}  // namespace show
