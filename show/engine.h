// The slide engine's front: open a deck, list the slides a show shows, lay one out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/failure.h"
#include "show/display_list.h"
#include "show/text_measure.h"

namespace show {

struct Deck;  // the read model, opaque to callers

// The steps of a slide's click builds: which shapes and paragraphs each click reveals or hides.
struct ClickStep {
  enum class Effect : std::uint8_t { kAppear, kFade, kFly, kWipe, kZoom, kOther };
  enum class Start : std::uint8_t { kOnClick, kWithPrevious, kAfterPrevious };
  std::uint32_t shapeId = 0;
  int paragraph = -1;  // -1: the whole shape
  bool entrance = true;
  Effect effect = Effect::kAppear;
  Start start = Start::kOnClick;
  double delaySeconds = 0;
  double durationSeconds = 0;
};

struct SlideBuilds {
  std::vector<ClickStep> steps;  // in the file's order
  int clicks = 0;                // the clicks the slide takes before the next slide
};

// How a slide comes in (p:transition) and when it moves on by itself.
enum class TransitionKind : std::uint8_t { kCut, kFade, kPush, kWipe, kCover, kSplit, kZoom, kOther };
// Which way a transition moves, a step of -1, 0 or 1 on each axis: push, cover and wipe move the
// new slide that way; split opens along the axis that is not zero.
struct TransitionDirection {
  int dx = -1;
  int dy = 0;
  bool operator==(const TransitionDirection&) const = default;
};
struct SlideTiming {
  TransitionKind transition = TransitionKind::kCut;
  TransitionDirection direction;
  double transitionSeconds = 0;
  double advanceAfterSeconds = -1;  // below 0: the slide waits for the viewer
};

class Presentation {
 public:
  // Reads the package at path (GBK, as the program holds paths). Fails with a clear reason
  // when it is no presentation; parts that fail later cost only themselves.
  static Outcome<Presentation> open(const std::string& path);
  // The same over a package's bytes in memory (tests, fuzzing, a deck already read).
  static Outcome<Presentation> openBytes(std::vector<std::uint8_t> bytes);

  Presentation(Presentation&&) noexcept;
  Presentation& operator=(Presentation&&) noexcept;
  ~Presentation();

  double slideWidth() const;   // EMU
  double slideHeight() const;  // EMU
  // The slides a show shows (hidden ones left out), as indexes into the deck's slide list.
  const std::vector<std::size_t>& shownSlides() const;
  SlideBuilds builds(std::size_t slide) const;
  SlideTiming timing(std::size_t slide) const;

  // Lays one slide out. clickState -1 is the final state (every build done); 0 is before the
  // first click, and so on.
  DisplayList layout(std::size_t slide, TextMeasurer& measurer, int clickState = -1) const;

 private:
  explicit Presentation(std::unique_ptr<Deck> deck);
  std::unique_ptr<Deck> deck_;
};

}  // namespace show
