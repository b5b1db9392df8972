// Slide transitions and advance times (p:transition).
#include "show/model/transition.h"

#include <algorithm>
#include <cstring>

namespace show {
namespace {

// Nobody waits longer for a slide than this; larger stored values are damaged or jokes.
constexpr double kLongestTimingSeconds = 24 * 60 * 60;

struct NamedKind {
  const char* name;
  TransitionKind kind;
};
constexpr NamedKind kKinds[] = {
    {"cut", TransitionKind::kCut},     {"fade", TransitionKind::kFade},   {"push", TransitionKind::kPush},
    {"wipe", TransitionKind::kWipe},   {"cover", TransitionKind::kCover}, {"split", TransitionKind::kSplit},
    {"zoom", TransitionKind::kZoom},
};

// The transition element itself, from inside alternate content where a writer wrapped it.
pugi::xml_node transitionOf(const pugi::xml_node& slideRoot) {
  if (pugi::xml_node t = xml::child(slideRoot, "transition")) return t;
  for (pugi::xml_node c : slideRoot.children()) {
    if (xml::localName(c) != "AlternateContent") continue;
    if (pugi::xml_node t = xml::child(xml::chosenBranch(c), "transition")) return t;
  }
  return {};
}

// The effect is the first child that is no sound or extension.
pugi::xml_node effectOf(const pugi::xml_node& transition) {
  for (pugi::xml_node c : transition.children()) {
    const std::string_view name = xml::localName(c);
    if (c.type() == pugi::node_element && name != "sndAc" && name != "extLst") return c;
  }
  return {};
}

TransitionKind kindOf(const pugi::xml_node& effect) {
  if (!effect) return TransitionKind::kCut;
  const std::string_view name = xml::localName(effect);
  for (const NamedKind& k : kKinds) {
    if (name == k.name) return k.kind;
  }
  return TransitionKind::kOther;
}

// Push, cover and wipe name the way the new slide moves ("l" when unsaid); split names the
// line it opens along.
TransitionDirection directionOf(const pugi::xml_node& effect, TransitionKind kind) {
  if (kind == TransitionKind::kSplit) {
    const bool vertical = std::strcmp(effect.attribute("orient").value(), "vert") == 0;
    return vertical ? TransitionDirection{1, 0} : TransitionDirection{0, 1};
  }
  const std::string_view dir = effect.attribute("dir").value();
  TransitionDirection d{0, 0};
  if (dir.find('l') != std::string_view::npos) d.dx = -1;
  if (dir.find('r') != std::string_view::npos) d.dx = 1;
  if (dir.find('u') != std::string_view::npos) d.dy = -1;
  if (dir.find('d') != std::string_view::npos) d.dy = 1;
  if (d == TransitionDirection{0, 0}) d.dx = -1;
  return d;
}

// A stored length in milliseconds (the newer dur attribute, under any prefix), else the speed.
double secondsOf(const pugi::xml_node& transition) {
  for (pugi::xml_attribute a : transition.attributes()) {
    std::string_view name = a.name();
    if (name == "dur" || (name.size() > 4 && name.substr(name.size() - 4) == ":dur")) {
      const double ms = a.as_double(-1);
      if (ms >= 0) return std::min(ms / 1000, kLongestTimingSeconds);
    }
  }
  const std::string_view speed = transition.attribute("spd").value();
  if (speed == "slow") return 1.0;
  if (speed == "med") return 0.75;
  return 0.5;
}

}  // namespace

SlideTiming readTiming(const pugi::xml_node& slideRoot) {
  SlideTiming timing;
  const pugi::xml_node transition = transitionOf(slideRoot);
  if (!transition) return timing;
  const pugi::xml_node effect = effectOf(transition);
  timing.transition = kindOf(effect);
  if (timing.transition != TransitionKind::kCut) {
    timing.direction = directionOf(effect, timing.transition);
    timing.transitionSeconds = secondsOf(transition);
  }
  const std::optional<double> advanceMs = xml::optionalNumber(transition, "advTm");
  if (advanceMs && *advanceMs >= 0) timing.advanceAfterSeconds = std::min(*advanceMs / 1000, kLongestTimingSeconds);
  return timing;
}

}  // namespace show
