// The show's view of an opened deck.
#pragma once

#include "show/engine.h"
#include "show/slideshow/show_source.h"

namespace show {

class PresentationSource final : public ShowDeck {
 public:
  explicit PresentationSource(const Presentation& presentation) : presentation_(presentation) {}

  int shownSlideCount() const override;
  SlideBuilds builds(int shown) const override;
  SlideTiming timing(int shown) const override { return presentation_.timing(deckIndex(shown)); }
  double slideWidth() const override { return presentation_.slideWidth(); }
  double slideHeight() const override { return presentation_.slideHeight(); }
  DisplayList layout(int shown, TextMeasurer& measurer, int clickState) const override {
    return presentation_.layout(deckIndex(shown), measurer, clickState);
  }
  int shownAtOrAfter(std::size_t deckIndex) const override;
  // The deck's own index of a shown slide, for laying it out.
  std::size_t deckIndex(int shown) const { return presentation_.shownSlides()[static_cast<std::size_t>(shown)]; }

 private:
  const Presentation& presentation_;
};

}  // namespace show
