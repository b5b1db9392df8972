// Opening decks: the slide list, size, hidden slides, and bad input that must fail clearly or cost one part.
#include <gtest/gtest.h>

#include <random>

#include "deck_builder.h"
#include "fixed_measurer.h"
#include "show/engine.h"

namespace show {
namespace {

using show_test::FixedMeasurer;

using testing::deckParts;
using testing::slideXml;
using testing::zipOf;

Outcome<Presentation> openParts(const testing::Parts& parts) { return Presentation::openBytes(zipOf(parts)); }

TEST(Presentation, ReadsSlideListSizeAndHiddenSlides) {
  testing::Parts parts = deckParts({slideXml(""), slideXml("", "", " show=\"0\""), slideXml("")});
  Outcome<Presentation> deck = openParts(parts);
  ASSERT_TRUE(deck) << deck.failure().what;
  EXPECT_EQ(deck->slideWidth(), 12192000);
  EXPECT_EQ(deck->slideHeight(), 6858000);
  EXPECT_EQ(deck->shownSlides(), (std::vector<std::size_t>{0, 2}));
}

TEST(Presentation, RefusesWhatIsNoPresentation) {
  std::mt19937 random(7);
  ByteSet noise(4096);
  for (std::uint8_t& b : noise) b = static_cast<std::uint8_t>(random());
  ByteSet compound = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  compound.resize(4096, 0);
  ByteSet whole = zipOf(deckParts({slideXml("")}));
  ByteSet cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
  testing::Parts noMain = deckParts({slideXml("")});
  noMain["_rels/.rels"] = testing::rels({});
  struct Case {
    const char* name;
    ByteSet bytes;
    const char* says;
  } cases[] = {
      {"old binary .ppt", compound, ".ppt"},
      {"random bytes", noise, "not a .pptx"},
      {"cut ZIP", cut, "not a .pptx"},
      {"empty", ByteSet{}, "not a .pptx"},
      {"no main part", zipOf(noMain), "no main part"},
  };
  for (Case& c : cases) {
    Outcome<Presentation> deck = Presentation::openBytes(c.bytes);
    ASSERT_FALSE(deck) << c.name;
    EXPECT_NE(deck.failure().what.find(c.says), std::string::npos) << c.name << ": " << deck.failure().what;
  }
}

TEST(Presentation, MissingPartsCostThemselvesOnly) {
  testing::Parts parts = deckParts({slideXml(""), slideXml("")});
  parts.erase("ppt/slides/slide1.xml");
  parts.erase("ppt/theme/theme1.xml");
  parts["ppt/slides/_rels/slide2.xml.rels"] = testing::rels({{"rId1", "slideLayout", "../../../../outside.xml"},
                                                              {"rId2", "image", "http://example.com/a.png", "External"}});
  Outcome<Presentation> deck = openParts(parts);
  ASSERT_TRUE(deck) << deck.failure().what;
  FixedMeasurer measurer;
  for (std::size_t i = 0; i < 3; ++i) {
    DisplayList list = deck->layout(i, measurer);
    EXPECT_EQ(list.width, 12192000) << i;
    EXPECT_FALSE(list.items.empty()) << i;  // at least the background
  }
}

TEST(Presentation, BoundsAbsurdSizesCountsAndNesting) {
  std::string groups;
  for (int i = 0; i < 100000; ++i) groups += "<p:grpSp>";
  groups += "<p:sp><p:spPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='10' cy='10'/></a:xfrm></p:spPr></p:sp>";
  for (int i = 0; i < 100000; ++i) groups += "</p:grpSp>";
  std::string huge = "<p:sp><p:spPr><a:xfrm rot='99999999999'><a:off x='-1e300' y='1e300'/><a:ext cx='1e308' cy='-5'/></a:xfrm>"
                     "<a:solidFill><a:srgbClr val='FF0000'/></a:solidFill></p:spPr></p:sp>";
  testing::Parts parts = deckParts({slideXml(groups), slideXml(huge)}, "");
  std::string& pres = parts["ppt/presentation.xml"];
  pres.replace(pres.find("cx=\"12192000\""), 13, "cx=\"1000000000000\"");
  Outcome<Presentation> deck = openParts(parts);
  ASSERT_TRUE(deck) << deck.failure().what;
  EXPECT_EQ(deck->slideWidth(), 9144000);  // an absurd size falls back to the default
  FixedMeasurer measurer;
  EXPECT_LE(deck->layout(0, measurer).items.size(), 2u);  // the background; the deep shape is skipped
  DisplayList list = deck->layout(1, measurer);
  ASSERT_EQ(list.items.size(), 2u);
  const FillPath* fill = std::get_if<FillPath>(&list.items[1]);
  ASSERT_NE(fill, nullptr);
  for (const Point& p : fill->path.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_TRUE(std::isfinite(fill->transform.e) && std::isfinite(fill->transform.f));
}

TEST(Presentation, SlideCountIsCapped) {
  testing::Parts parts = deckParts({slideXml("")});
  std::string list;
  for (int i = 0; i < 20000; ++i) list += "<p:sldId id='" + std::to_string(300 + i) + "' r:id='rIdS1'/>";
  std::string& pres = parts["ppt/presentation.xml"];
  pres.insert(pres.find("</p:sldIdLst>"), list);
  Outcome<Presentation> deck = openParts(parts);
  ASSERT_TRUE(deck) << deck.failure().what;
  EXPECT_EQ(deck->shownSlides().size(), 10000u);
}

}  // namespace
}  // namespace show
