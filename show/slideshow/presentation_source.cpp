// The show's view of an opened deck.
#include "show/slideshow/presentation_source.h"

#include <climits>

namespace show {

int PresentationSource::shownSlideCount() const {
  const std::size_t count = presentation_.shownSlides().size();
  return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

SlideBuilds PresentationSource::builds(int shown) const { return presentation_.builds(deckIndex(shown)); }

SlideTiming PresentationSource::timing(int) const { return SlideTiming{}; }

}  // namespace show
