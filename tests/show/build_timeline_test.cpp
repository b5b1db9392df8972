// Which steps a click sets going and when each runs.
#include "show/slideshow/build_timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace show {
namespace {

using E = ClickStep::Effect;
using S = ClickStep::Start;

// Sets only the five fields the cases vary; every other ClickStep member keeps what default
// construction gives it.
ClickStep step(std::uint32_t id, S start, E effect, double delay, double duration) {
  ClickStep s;
  s.shapeId = id;
  s.start = start;
  s.effect = effect;
  s.delaySeconds = delay;
  s.durationSeconds = duration;
  return s;
}

// "id@start-end" for each timed step.
std::string words(const std::vector<TimedStep>& steps) {
  std::string out;
  for (const TimedStep& t : steps) {
    char buffer[64];
    // %g prints the shortest form, so 2.25 stays 2.25 and 1.0 prints as 1, as the expected strings
    // are written; a blank goes before every entry but the first.
    std::snprintf(buffer, sizeof buffer, "%s%u@%g-%g", out.empty() ? "" : " ", t.step.shapeId, t.startSeconds, t.endSeconds);
    out += buffer;
  }
  return out;
}

TEST(BuildTimeline, ClickGroupsAndTheirTimes) {
  const std::vector<ClickStep> deck = {
      step(1, S::kAfterPrevious, E::kFade, 0, 1),   // runs as the slide comes up
      step(2, S::kWithPrevious, E::kFly, 0.5, 1),
      step(3, S::kOnClick, E::kWipe, 0, 2),
      step(4, S::kWithPrevious, E::kZoom, 1, 0.5),
      step(5, S::kAfterPrevious, E::kAppear, 0.25, 9),  // appears: takes no time
      step(6, S::kAfterPrevious, E::kFade, 0, 1),
      step(7, S::kOnClick, E::kFade, 2, 1),
  };
  // Traced for click 1: step 3 runs 0-2; step 4 starts with it plus its 1 s delay, so 1-1.5; step
  // 5 waits for the latest end so far, 2, plus 0.25, and as an appear ends where it starts; step 6
  // follows it at 2.25 for 1 s, ending 3.25.
  const struct {
    int click;
    const char* expected;
  } cases[] = {
      {0, "1@0-1 2@0.5-1.5"},
      {1, "3@0-2 4@1-1.5 5@2.25-2.25 6@2.25-3.25"},
      {2, "7@2-3"},
      {3, ""},
      {-1, ""},
  };
  SlideBuilds builds{deck, 2};
  // Clicks past the last group (3) and negative clicks both give an empty timeline rather than
  // failing.
  for (const auto& c : cases) EXPECT_EQ(words(clickTimeline(builds, c.click)), c.expected) << "click " << c.click;
  // The length is the latest end of any step, here step 6's 3.25; an empty timeline lasts 0.
  EXPECT_DOUBLE_EQ(timelineSeconds(clickTimeline(builds, 1)), 3.25);
  EXPECT_DOUBLE_EQ(timelineSeconds({}), 0);
}

// A negative delay becomes 0 and a huge duration is capped at 600 s; a NaN delay and a negative
// duration both become 0, so step 2 starts and ends at step 1's end.
TEST(BuildTimeline, BadTimesAreBounded) {
  SlideBuilds builds{{step(1, S::kOnClick, E::kFade, -3, 1e9), step(2, S::kAfterPrevious, E::kFade, NAN, -1)}, 1};
  EXPECT_EQ(words(clickTimeline(builds, 1)), "1@0-600 2@600-600");
}

// Only kOther has no drawing of its own and falls back to a fade, for effects and transitions
// alike; every other kind draws as itself.
TEST(BuildTimeline, EffectsWithoutTheirOwnDrawingAreFades) {
  const struct {
    E effect;
    E drawn;
  } effects[] = {{E::kAppear, E::kAppear}, {E::kFade, E::kFade}, {E::kFly, E::kFly},
                 {E::kWipe, E::kWipe},     {E::kZoom, E::kZoom}, {E::kOther, E::kFade}};
  for (const auto& c : effects) EXPECT_EQ(drawnEffect(c.effect), c.drawn) << static_cast<int>(c.effect);
  using T = TransitionKind;
  const struct {
    T kind;
    T drawn;
  } transitions[] = {{T::kCut, T::kCut},     {T::kFade, T::kFade},   {T::kPush, T::kPush}, {T::kWipe, T::kWipe},
                     {T::kCover, T::kCover}, {T::kSplit, T::kSplit}, {T::kZoom, T::kZoom}, {T::kOther, T::kFade}};
  for (const auto& c : transitions) EXPECT_EQ(drawnTransition(c.kind), c.drawn) << static_cast<int>(c.kind);
}

}  // namespace
}  // namespace show
