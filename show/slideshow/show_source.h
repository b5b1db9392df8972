// What a slide show needs of a deck: how many slides it shows, their click builds and timings.
// The show's logic runs against this, so tests can hand it a deck made of numbers.
#pragma once

#include <cstdint>

#include "show/engine.h"

namespace show {

class ShowSource {
 public:
  virtual ~ShowSource() = default;
  // Slides are counted among those a show shows, from 0.
  virtual int shownSlideCount() const = 0;
  virtual SlideBuilds builds(int shown) const = 0;
  virtual SlideTiming timing(int shown) const = 0;
};

// A source the show window can also draw: the slide's size and each slide laid out at a click
// state (-1: every build done).
class ShowDeck : public ShowSource {
 public:
  virtual double slideWidth() const = 0;   // EMU
  virtual double slideHeight() const = 0;  // EMU
  virtual DisplayList layout(int shown, TextMeasurer& measurer, int clickState) const = 0;
  // The first shown slide whose place in the deck is deckIndex or later; -1 when none is.
  virtual int shownAtOrAfter(std::size_t deckIndex) const = 0;
};

}  // namespace show
