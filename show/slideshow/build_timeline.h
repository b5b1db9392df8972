// When each build of one click runs, and how the show draws effects it has no drawing for.
#pragma once

#include <vector>

#include "show/engine.h"
#include "show/slideshow/show_source.h"

namespace show {

struct TimedStep {
  ClickStep step;
  ClickStep::Effect drawnAs = ClickStep::Effect::kAppear;
  double startSeconds = 0;
  double endSeconds = 0;
};

// The steps that one click sets going, in the file's order, timed from the click. Click 0 holds
// the steps before the first click that start on their own when the slide comes up; click k
// (from 1) starts at the k-th step that waits for a click and runs to the next one.
std::vector<TimedStep> clickTimeline(const SlideBuilds& builds, int click);

// When the last step of a timeline ends; 0 for none.
double timelineSeconds(const std::vector<TimedStep>& steps);

// Effects the show animates itself stay; anything else is shown as a fade.
ClickStep::Effect drawnEffect(ClickStep::Effect effect);
TransitionKind drawnTransition(TransitionKind kind);

}  // namespace show
