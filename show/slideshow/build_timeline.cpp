// Click groups and their times: "with previous" starts beside the step before it, "after
// previous" once everything before it in the click has ended.
#include "show/slideshow/build_timeline.h"

#include <algorithm>

namespace show {
namespace {

using Start = ClickStep::Start;

// A file may carry negative or absurd times; a step never runs backwards or for hours.
constexpr double kLongestStepSeconds = 600;

double boundedSeconds(double seconds) {
  if (!(seconds > 0)) return 0;
  return std::min(seconds, kLongestStepSeconds);
}

}  // namespace

std::vector<TimedStep> clickTimeline(const SlideBuilds& builds, int click) {
  std::vector<TimedStep> out;
  if (click < 0) return out;
  int group = 0;
  double previousStart = 0, endSoFar = 0;
  for (const ClickStep& step : builds.steps) {
    if (step.start == Start::kOnClick) {
      ++group;
      if (group > click) break;
      previousStart = endSoFar = 0;
    }
    if (group != click) continue;
    const double delay = boundedSeconds(step.delaySeconds);
    double start = delay;
    if (step.start == Start::kWithPrevious) start = previousStart + delay;
    if (step.start == Start::kAfterPrevious) start = endSoFar + delay;
    const ClickStep::Effect drawn = drawnEffect(step.effect);
    const double duration = drawn == ClickStep::Effect::kAppear ? 0 : boundedSeconds(step.durationSeconds);
    out.push_back(TimedStep{step, drawn, start, start + duration});
    previousStart = start;
    endSoFar = std::max(endSoFar, start + duration);
  }
  return out;
}

double timelineSeconds(const std::vector<TimedStep>& steps) {
  double end = 0;
  for (const TimedStep& s : steps) end = std::max(end, s.endSeconds);
  return end;
}

ClickStep::Effect drawnEffect(ClickStep::Effect effect) {
  return effect == ClickStep::Effect::kOther ? ClickStep::Effect::kFade : effect;
}

TransitionKind drawnTransition(TransitionKind kind) {
  return kind == TransitionKind::kOther ? TransitionKind::kFade : kind;
}

}  // namespace show
