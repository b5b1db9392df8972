// Transitions part way through, and how a click's builds are drawn.
#include "show/slideshow/transition_picture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace show {
namespace {

using T = TransitionKind;

// The expected picture holds where the old slide is drawn, where the new one is drawn, the part of
// the new one shown, and its opacity, with rects as x, y, width, height. Push at 0.25 leftwards
// moves the old slide by 0.25 × -800 = -200 and the new one to 600. Cover up-right at 0.5 places
// the new slide at (-400, 300). Progress is held to 0..1, a direction step beyond one counts as
// one, and NaN gives the finished picture.
TEST(TransitionPicture, HalfWayAndAtBothEnds) {
  const PixelRect whole{0, 0, 800, 600};
  const TransitionDirection left{-1, 0}, right{1, 0}, up{0, -1}, down{0, 1}, rightUp{1, -1};
  const struct {
    const char* name;
    T kind;
    double progress;
    TransitionPicture expected;
    TransitionDirection direction = {-1, 0};
  } cases[] = {
      {"cut", T::kCut, 0.5, {whole, whole, whole, 1}},
      {"fade", T::kFade, 0.25, {whole, whole, whole, 0.25}},
      {"anything else fades", T::kOther, 0.25, {whole, whole, whole, 0.25}},
      {"push", T::kPush, 0.25, {{-200, 0, 800, 600}, {600, 0, 800, 600}, whole, 1}},
      {"cover", T::kCover, 0.25, {whole, {600, 0, 800, 600}, whole, 1}},
      {"wipe leftwards", T::kWipe, 0.25, {whole, whole, {600, 0, 200, 600}, 1}, left},
      {"wipe rightwards", T::kWipe, 0.25, {whole, whole, {0, 0, 200, 600}, 1}, right},
      {"wipe upwards", T::kWipe, 0.25, {whole, whole, {0, 450, 800, 150}, 1}, up},
      {"push downwards", T::kPush, 0.25, {{0, 150, 800, 600}, {0, -450, 800, 600}, whole, 1}, down},
      {"push rightwards", T::kPush, 0.25, {{200, 0, 800, 600}, {-600, 0, 800, 600}, whole, 1}, right},
      {"cover to the upper right", T::kCover, 0.5, {whole, {-400, 300, 800, 600}, whole, 1}, rightUp},
      {"split along x", T::kSplit, 0.5, {whole, whole, {200, 0, 400, 600}, 1}, right},
      {"split along y", T::kSplit, 0.5, {whole, whole, {0, 150, 800, 300}, 1}, down},
      {"a step beyond one is one", T::kCover, 0.5, {whole, {-400, 0, 800, 600}, whole, 1}, {5, 0}},
      {"zoom", T::kZoom, 0.5, {whole, {200, 150, 400, 300}, whole, 0.5}},
      {"push at the start", T::kPush, 0, {whole, {800, 0, 800, 600}, whole, 1}},
      {"push at the end", T::kPush, 1, {{-800, 0, 800, 600}, whole, whole, 1}},
      {"wipe past the end", T::kWipe, 7, {whole, whole, whole, 1}},
      {"split before the start", T::kSplit, -1, {whole, whole, {400, 0, 0, 600}, 1}, right},
      {"a progress that is no number ends it", T::kZoom, NAN, {whole, whole, whole, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(transitionAt(c.kind, c.progress, 800, 600, c.direction), c.expected) << c.name;
}

TEST(TransitionPicture, BuildsWipeWhenEveryStepWipesAndFadeOtherwise) {
  // Builds a step with only the effect and end time set.
  auto timed = [](ClickStep::Effect effect, double end) {
    TimedStep s;
    s.drawnAs = effect;
    s.endSeconds = end;
    return s;
  };
  using E = ClickStep::Effect;
  // Appear steps alone, or no steps, give a cut. Steps that all wipe, apart from appearances, give
  // a wipe, and any other effect makes it a fade. Seconds is the largest endSeconds, or 0 with no
  // steps.
  const struct {
    const char* name;
    std::vector<TimedStep> steps;
    T kind;
    double seconds;
  } cases[] = {
      {"nothing", {}, T::kCut, 0},
      {"appearing", {timed(E::kAppear, 0), timed(E::kAppear, 0)}, T::kCut, 0},
      {"a fade", {timed(E::kFade, 0.5)}, T::kFade, 0.5},
      {"wipes and an appearance", {timed(E::kWipe, 1), timed(E::kAppear, 1.5)}, T::kWipe, 1.5},
      {"a wipe beside a fly", {timed(E::kWipe, 1), timed(E::kFly, 2)}, T::kFade, 2},
      {"a zoom", {timed(E::kZoom, 1)}, T::kFade, 1},
  };
  for (const auto& c : cases) {
    BuildMotion m = buildMotion(c.steps);
    EXPECT_EQ(m.kind, c.kind) << c.name;
    EXPECT_DOUBLE_EQ(m.seconds, c.seconds) << c.name;
  }
}

}  // namespace
}  // namespace show
