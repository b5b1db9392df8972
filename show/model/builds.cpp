// Reading the main sequence of a slide's timing tree.
#include "show/model/builds.h"

#include <algorithm>

namespace show {
namespace {

constexpr std::size_t kMaxSteps = 10000;
constexpr int kMaxTimingDepth = 64;

ClickStep::Effect effectOf(int presetId) {
  switch (presetId) {
    case 1: return ClickStep::Effect::kAppear;
    case 2: return ClickStep::Effect::kFly;
    case 10: return ClickStep::Effect::kFade;
    case 22: return ClickStep::Effect::kWipe;
    case 23: case 53: return ClickStep::Effect::kZoom;
    default: return ClickStep::Effect::kOther;
  }
}

ClickStep::Start startOf(std::string_view nodeType) {
  if (nodeType == "withEffect") return ClickStep::Start::kWithPrevious;
  if (nodeType == "afterEffect") return ClickStep::Start::kAfterPrevious;
  return ClickStep::Start::kOnClick;
}

double seconds(const pugi::xml_node& cTn, const char* name) {
  std::string_view value = cTn.attribute(name).value();
  // Missing or "indefinite" times count as zero. Otherwise milliseconds become seconds, clamped to
  // a day, so dur="500" gives 0.5.
  if (value.empty() || value == "indefinite") return 0;
  return std::clamp(xml::number(cTn, name) / 1000, 0.0, 86400.0);
}

// The first shape target below an effect's time node, and its paragraph if it names one.
void readTarget(const pugi::xml_node& node, ClickStep& step, int depth) {
  // The search is depth-first and stops at the first target found. When an spTgt has spid 0, the
  // caller's loop goes on looking.
  if (depth > kMaxTimingDepth || step.shapeId != 0) return;
  for (pugi::xml_node c : node.children()) {
    if (xml::localName(c) == "spTgt") {
      step.shapeId = static_cast<std::uint32_t>(std::clamp(xml::number(c, "spid"), 0.0, 4294967295.0));
      // The paragraph is only set when a txEl/pRg range exists. Otherwise the step's default
      // paragraph stays.
      if (pugi::xml_node range = xml::path(c, "txEl/pRg")) step.paragraph = static_cast<int>(std::clamp(xml::number(range, "st"), 0.0, 1e6));
      return;
    }
    readTarget(c, step, depth + 1);
    if (step.shapeId != 0) return;
  }
}

void collectSteps(const pugi::xml_node& node, SlideBuilds& builds, int depth) {
  if (depth > kMaxTimingDepth) return;
  for (pugi::xml_node c : node.children()) {
    if (builds.steps.size() >= kMaxSteps) return;
    std::string_view presetClass = c.attribute("presetClass").value();
    // An entrance or exit time node is taken as one step, and its subtree is not searched for more
    // steps. Any other node, emphasis included, is searched for nested steps.
    if (xml::localName(c) == "cTn" && (presetClass == "entr" || presetClass == "exit")) {
      ClickStep step;
      step.entrance = presetClass == "entr";
      step.effect = effectOf(static_cast<int>(xml::number(c, "presetID", 0)));
      step.start = startOf(c.attribute("nodeType").value());
      step.durationSeconds = seconds(c, "dur");
      step.delaySeconds = seconds(xml::path(c, "stCondLst/cond"), "delay");
      readTarget(c, step, 0);
      // Steps whose target has no shape id are dropped, so they neither hide anything nor count as
      // a click.
      if (step.shapeId != 0) builds.steps.push_back(step);
      continue;
    }
    collectSteps(c, builds, depth + 1);
  }
}

}  // namespace

SlideBuilds readBuilds(const pugi::xml_node& slideRoot) {
  SlideBuilds builds;
  pugi::xml_node timing = xml::child(slideRoot, "timing");
  collectSteps(xml::child(timing, "tnLst"), builds, 0);
  builds.clicks = 0;
  // The click count is the number of on-click steps. With-previous and after-previous steps join
  // the click before them.
  for (const ClickStep& step : builds.steps) builds.clicks += step.start == ClickStep::Start::kOnClick ? 1 : 0;
  return builds;
}

HiddenByBuilds hiddenAt(const SlideBuilds& builds, int clickState) {
  // Per target, visible before its first step unless that step is an entrance; then each step
  // done sets it visible (entrance) or not (exit).
  std::map<std::pair<std::uint32_t, int>, bool> visible;
  int click = 0;  // the click a step belongs to; steps before the first click play at once
  for (const ClickStep& step : builds.steps) {
    if (step.start == ClickStep::Start::kOnClick) ++click;
    std::pair<std::uint32_t, int> key{step.shapeId, step.paragraph};
    // emplace only takes effect the first time a target appears, so the target's first step sets
    // its state before any click.
    visible.emplace(key, !step.entrance);
    // For example, with an entrance on click 1 and an exit on click 2, the shape is hidden at
    // state 0, shown at 1 and hidden again at 2 and at -1.
    if (clickState < 0 || click <= clickState) visible[key] = step.entrance;
  }
  HiddenByBuilds hidden;
  for (const auto& [key, shown] : visible) {
    if (shown) continue;
    // A negative paragraph stands for the whole shape.
    if (key.second < 0) hidden.shapes.insert(key.first);
    else hidden.paragraphs[key.first].insert(key.second);
  }
  return hidden;
}

}  // namespace show
