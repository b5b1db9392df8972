// Which link a click follows, and where it leads in a show that leaves slides out.
#include "show/slideshow/link_hit.h"

#include <gtest/gtest.h>

namespace show {
namespace {

// Deck slides 0..4 with 1 and 3 hidden: shown are 0, 2, 4.
class HiddenSlidesDeck final : public ShowDeck {
 public:
  int shownSlideCount() const override { return 3; }
  SlideBuilds builds(int) const override { return {}; }
  SlideTiming timing(int) const override { return {}; }
  double slideWidth() const override { return 100; }
  double slideHeight() const override { return 100; }
  DisplayList layout(int, TextMeasurer&, int) const override { return {}; }
  // Shown slide k sits at deck index 2k, so this returns the first shown slide at or after the
  // deck index. Deck 3 gives shown 2 (deck 4), and deck 5 gives -1 because deck 4 is the last
  // shown.
  int shownAtOrAfter(std::size_t deckIndex) const override {
    for (int shown = 0; shown < 3; ++shown) {
      if (static_cast<std::size_t>(shown * 2) >= deckIndex) return shown;
    }
    return -1;
  }
};

TEST(LinkHit, TheTopmostAreaHoldingThePointWins) {
  using K = SlideLink::Kind;
  // The second area overlaps the first on 40..50 and comes later in the list; the cases expect the
  // later area to win there.
  const std::vector<LinkArea> areas = {{{0, 0, 50, 50}, {K::kNextSlide, 0, ""}}, {{40, 40, 20, 20}, {K::kEndShow, 0, ""}}};
  // (50, 0) and (60, 60) lie on the far edges of their areas and still hit, while (61, 61) and
  // (-1, 10) miss. The result is compared by address, so linkAt must return a pointer into
  // `areas`.
  const struct {
    double x, y;
    const SlideLink* expected;
  } cases[] = {
      {10, 10, &areas[0].link}, {45, 45, &areas[1].link}, {60, 60, &areas[1].link},
      {50, 0, &areas[0].link},  {61, 61, nullptr},       {-1, 10, nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(linkAt(areas, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(LinkHit, SlideLinksCountShownSlides) {
  HiddenSlidesDeck deck;
  using K = SlideLink::Kind;
  // A slide link's number is a deck index mapped through shownAtOrAfter. Deck 2 is shown 1, hidden
  // deck 3 moves on to shown 2 (deck 4), and deck 5 is past the last shown slide.
  const struct {
    SlideLink link;
    std::optional<int> shown;  // none: nothing to follow
  } cases[] = {
      {{K::kSlide, 2, ""}, 1},
      {{K::kSlide, 3, ""}, 2},  // hidden: the next shown one
      {{K::kSlide, 5, ""}, std::nullopt},
  };
  for (const auto& c : cases) {
    std::optional<LinkTarget> target = targetOf(c.link, deck);
    ASSERT_EQ(target.has_value(), c.shown.has_value()) << c.link.slide;
    if (target) {
      EXPECT_EQ(target->slide, *c.shown) << c.link.slide;
    }
  }
  // A web link keeps its address unchanged.
  std::optional<LinkTarget> web = targetOf({K::kWeb, 0, "https://example.com"}, deck);
  ASSERT_TRUE(web);
  EXPECT_EQ(web->kind, LinkTarget::Kind::kWeb);
  EXPECT_EQ(web->address, "https://example.com");
  EXPECT_EQ(targetOf({K::kLastSlide, 0, ""}, deck)->kind, LinkTarget::Kind::kLastSlide);
}

}  // namespace
}  // namespace show
