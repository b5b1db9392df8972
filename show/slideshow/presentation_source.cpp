// The show's view of an opened deck.
#include "show/slideshow/presentation_source.h"

#include <algorithm>
#include <climits>

namespace show {

int PresentationSource::shownSlideCount() const {
  const std::size_t count = presentation_.shownSlides().size();
  // Clamped so that a count above INT_MAX still fits the int the interface returns.
  return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

SlideBuilds PresentationSource::builds(int shown) const { return presentation_.builds(deckIndex(shown)); }

int PresentationSource::shownAtOrAfter(std::size_t deckIndex) const {
  const std::vector<std::size_t>& shown = presentation_.shownSlides();
  // lower_bound needs shownSlides() in ascending order: for {0, 2, 5}, deck index 3 finds 5, at
  // shown position 2.
  auto found = std::lower_bound(shown.begin(), shown.end(), deckIndex);
  return found == shown.end() ? -1 : static_cast<int>(found - shown.begin());
}

}  // namespace show
