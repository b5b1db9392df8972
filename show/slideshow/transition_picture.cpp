// The geometry of transitions, in whole pixels.
#include "show/slideshow/transition_picture.h"

#include <algorithm>
#include <cmath>

namespace show {
namespace {

int part(double progress, int length) { return static_cast<int>(std::lround(progress * length)); }

}  // namespace

TransitionPicture transitionAt(TransitionKind kind, double progress, int width, int height) {
  const double t = std::isnan(progress) ? 1 : std::clamp(progress, 0.0, 1.0);
  const PixelRect whole{0, 0, width, height};
  TransitionPicture p{whole, whole, whole, 1};
  switch (drawnTransition(kind)) {
    case TransitionKind::kCut:
      break;
    case TransitionKind::kPush:
      p.oldAt.x = -part(t, width);
      p.newAt.x = width - part(t, width);
      break;
    case TransitionKind::kCover:
      p.newAt.x = width - part(t, width);
      break;
    case TransitionKind::kWipe:
      p.newClip.width = part(t, width);
      break;
    case TransitionKind::kSplit: {
      const int shown = part(t, width);
      p.newClip = {(width - shown) / 2, 0, shown, height};
      break;
    }
    case TransitionKind::kZoom: {
      const int w = part(t, width), h = part(t, height);
      p.newAt = {(width - w) / 2, (height - h) / 2, w, h};
      p.newAlpha = t;
      break;
    }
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
  const bool allWipes = std::all_of(steps.begin(), steps.end(), [](const TimedStep& s) {
    return s.drawnAs == ClickStep::Effect::kWipe || s.drawnAs == ClickStep::Effect::kAppear;
  });
  motion.kind = allWipes ? TransitionKind::kWipe : TransitionKind::kFade;
  return motion;
}

}  // namespace show
