// Which link a click on the slide follows.
#include "show/slideshow/link_hit.h"

namespace show {

const SlideLink* linkAt(const std::vector<LinkArea>& areas, double x, double y) {
  // Walks from the back, so where areas overlap the one listed last wins; edges count as inside,
  // so a point on a shared border goes to the later area.
  for (auto area = areas.rbegin(); area != areas.rend(); ++area) {
    const Rect& b = area->bounds;
    if (x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height) return &area->link;
  }
  return nullptr;
}

std::optional<LinkTarget> targetOf(const SlideLink& link, const ShowDeck& deck) {
  LinkTarget target;
  switch (link.kind) {
    case SlideLink::Kind::kSlide: {
      target.kind = LinkTarget::Kind::kSlide;
      // The link names a deck index, which becomes a shown index: with shown deck slides {0, 2,
      // 5}, deck slide 3 maps to shown slide 2; -1 means nothing is shown at or after it.
      target.slide = deck.shownAtOrAfter(link.slide);
      if (target.slide < 0) return std::nullopt;
      return target;
    }
    case SlideLink::Kind::kNextSlide: target.kind = LinkTarget::Kind::kNextSlide; return target;
    case SlideLink::Kind::kPreviousSlide: target.kind = LinkTarget::Kind::kPreviousSlide; return target;
    case SlideLink::Kind::kFirstSlide: target.kind = LinkTarget::Kind::kFirstSlide; return target;
    case SlideLink::Kind::kLastSlide: target.kind = LinkTarget::Kind::kLastSlide; return target;
    case SlideLink::Kind::kEndShow: target.kind = LinkTarget::Kind::kEndShow; return target;
    case SlideLink::Kind::kWeb:
      target.kind = LinkTarget::Kind::kWeb;
      target.address = link.address;
      return target;
  }
  // Reached only for a kind value outside the named ones.
  return std::nullopt;
}

}  // namespace show
