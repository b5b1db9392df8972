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

// Zips the part map into package bytes and opens them as a file would be opened, so every test
// here goes through the same byte-level entry point.
Outcome<Presentation> openParts(const testing::Parts& parts) { return Presentation::openBytes(zipOf(parts)); }

// Three slides where the middle one carries show="0"; shownSlides lists only the indices of slides
// that are not hidden, so 0 and 2, and the size is the one deckParts writes into presentation.xml.
TEST(Presentation, ReadsSlideListSizeAndHiddenSlides) {
  testing::Parts parts = deckParts({slideXml(""), slideXml("", "", " show=\"0\""), slideXml("")});
  Outcome<Presentation> deck = openParts(parts);
  ASSERT_TRUE(deck) << deck.failure().what;
  EXPECT_EQ(deck->slideWidth(), 12192000);
  EXPECT_EQ(deck->slideHeight(), 6858000);
  EXPECT_EQ(deck->shownSlides(), (std::vector<std::size_t>{0, 2}));
}

TEST(Presentation, RefusesWhatIsNoPresentation) {
  // A fixed seed keeps the 4096 noise bytes the same on every run, so a failure here can be
  // reproduced.
  std::mt19937 random(7);
  ByteSet noise(4096);
  for (std::uint8_t& b : noise) b = static_cast<std::uint8_t>(random());
  // This case's eight leading bytes, zero-padded to 4096, must be refused with a message that
  // mentions .ppt rather than the generic one.
  ByteSet compound = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  compound.resize(4096, 0);
  ByteSet whole = zipOf(deckParts({slideXml("")}));
  ByteSet cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
  testing::Parts noMain = deckParts({slideXml("")});
  // Emptying the package relationships leaves a ZIP that is otherwise whole but points to no main
  // part.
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
  // Each input must fail, and its failure text must contain the case's phrase, so the messages
  // tell these kinds of bad input apart.
  for (Case& c : cases) {
    Outcome<Presentation> deck = Presentation::openBytes(c.bytes);
    ASSERT_FALSE(deck) << c.name;
    EXPECT_NE(deck.failure().what.find(c.says), std::string::npos) << c.name << ": " << deck.failure().what;
  }
}

// With a slide and the theme removed, and slide 2 pointing at a layout outside the package and at
// an external image, the deck must still open, and each requested layout still gets the slide
// width and a background.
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

// Hostile sizes: 100000 nested groups around one small shape, a shape whose rotation, offsets and
// extents are absurd or negative, and a slide width of 10^12 EMU.
TEST(Presentation, BoundsAbsurdSizesCountsAndNesting) {
  std::string groups;
  for (int i = 0; i < 100000; ++i) groups += "<p:grpSp>";
  groups += "<p:sp><p:spPr><a:xfrm><a:off x='0' y='0'/><a:ext cx='10' cy='10'/></a:xfrm></p:spPr></p:sp>";
  for (int i = 0; i < 100000; ++i) groups += "</p:grpSp>";
  std::string huge = "<p:sp><p:spPr><a:xfrm rot='99999999999'><a:off x='-1e300' y='1e300'/><a:ext cx='1e308' cy='-5'/></a:xfrm>"
                     "<a:solidFill><a:srgbClr val='FF0000'/></a:solidFill></p:spPr></p:sp>";
  testing::Parts parts = deckParts({slideXml(groups), slideXml(huge)}, "");
  std::string& pres = parts["ppt/presentation.xml"];
  // The 13 replaced characters are exactly cx="12192000", the width deckParts writes.
  pres.replace(pres.find("cx=\"12192000\""), 13, "cx=\"1000000000000\"");
  Outcome<Presentation> deck = openParts(parts);
  ASSERT_TRUE(deck) << deck.failure().what;
  // 9144000 is a fixed fallback, not the 12192000 this package had before the replace.
  EXPECT_EQ(deck->slideWidth(), 9144000);  // an absurd size falls back to the default
  FixedMeasurer measurer;
  EXPECT_LE(deck->layout(0, measurer).items.size(), 2u);  // the background; the deep shape is skipped
  DisplayList list = deck->layout(1, measurer);
  // Exactly the background and the red shape's fill: the absurd numbers still yield a fill item,
  // and every point and the transform's e and f must come out finite.
  ASSERT_EQ(list.items.size(), 2u);
  const FillPath* fill = std::get_if<FillPath>(&list.items[1]);
  ASSERT_NE(fill, nullptr);
  for (const Point& p : fill->path.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_TRUE(std::isfinite(fill->transform.e) && std::isfinite(fill->transform.f));
}

// 20000 more sldId entries, all naming the one slide relationship, are appended; the deck still
// opens and its shown list stops at 10000.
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

// Expected values are kind, direction as a unit step (x, y), transition length in seconds and
// automatic advance in seconds, where -1 waits for a click. Slow gives 1, med 0.75, and unstated
// 0.5; a cut lasts 0; unstated direction is (-1, 0); advTm is in milliseconds, so 3000 gives 3.
TEST(Presentation, ReadsTransitionsAndAdvanceTimes) {
  using K = TransitionKind;
  // Both namespaces are declared on the AlternateContent element itself so Requires="p14"
  // resolves; there p14:dur 2000 gives 2 s in place of slow's 1, while a Choice needing the
  // unknown p99 falls back, where fast gives 0.5.
  const char* mc = R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
                   R"( xmlns:p14="http://schemas.microsoft.com/office/powerpoint/2010/main")";
  const struct {
    const char* name;
    std::string transition;  // the slide's children after p:cSld
    SlideTiming expected;
  } cases[] = {
      {"none: a cut that waits", "", {K::kCut, {-1, 0}, 0, -1}},
      {"fade at the default speed", "<p:transition><p:fade/></p:transition>", {K::kFade, {-1, 0}, 0.5, -1}},
      {"slow push down", R"(<p:transition spd="slow"><p:push dir="d"/></p:transition>)", {K::kPush, {0, 1}, 1, -1}},
      {"cover to the upper left, medium", R"(<p:transition spd="med"><p:cover dir="lu"/></p:transition>)",
       {K::kCover, {-1, -1}, 0.75, -1}},
      {"vertical split", R"(<p:transition><p:split orient="vert" dir="in"/></p:transition>)", {K::kSplit, {1, 0}, 0.5, -1}},
      {"horizontal split when unsaid", "<p:transition><p:split/></p:transition>", {K::kSplit, {0, 1}, 0.5, -1}},
      {"sound first, then a wipe", "<p:transition><p:sndAc/><p:wipe dir=\"r\"/></p:transition>", {K::kWipe, {1, 0}, 0.5, -1}},
      {"an effect we do not draw", "<p:transition><p:dissolve/></p:transition>", {K::kOther, {-1, 0}, 0.5, -1}},
      {"advance time alone", R"(<p:transition advClick="0" advTm="3000"/>)", {K::kCut, {-1, 0}, 0, 3}},
      {"a negative advance time waits", R"(<p:transition advTm="-5"><p:cut/></p:transition>)", {K::kCut, {-1, 0}, 0, -1}},
      {"an absurd advance time is a day", R"(<p:transition advTm="1e15"><p:zoom/></p:transition>)",
       {K::kZoom, {-1, 0}, 0.5, 86400}},
      {"the newer length inside alternate content",
       std::string("<mc:AlternateContent") + mc +
           R"(><mc:Choice Requires="p14"><p:transition spd="slow" p14:dur="2000" advTm="1500"><p14:vortex/></p:transition></mc:Choice>)"
           R"(<mc:Fallback><p:transition spd="slow" advTm="1500"><p:fade/></p:transition></mc:Fallback></mc:AlternateContent>)",
       {K::kOther, {-1, 0}, 2, 1.5}},
      {"a choice we cannot read takes the fallback",
       std::string("<mc:AlternateContent") + mc +
           R"(><mc:Choice Requires="p99"><p:transition><p:push/></p:transition></mc:Choice>)"
           R"(<mc:Fallback><p:transition spd="fast"><p:wipe/></p:transition></mc:Fallback></mc:AlternateContent>)",
       {K::kWipe, {-1, 0}, 0.5, -1}},
  };
  for (const auto& c : cases) {
    // Each slide has an empty shape tree followed by the case's markup, so only the transition
    // differs between cases.
    std::string slide = std::string("<p:sld") + testing::kNamespaces + "><p:cSld><p:spTree/></p:cSld>" + c.transition + "</p:sld>";
    Outcome<Presentation> deck = openParts(deckParts({slide}));
    ASSERT_TRUE(deck) << c.name << ": " << deck.failure().what;
    const SlideTiming t = deck->timing(0);
    EXPECT_EQ(t.transition, c.expected.transition) << c.name;
    EXPECT_EQ(t.direction, c.expected.direction) << c.name;
    EXPECT_DOUBLE_EQ(t.transitionSeconds, c.expected.transitionSeconds) << c.name;
    EXPECT_DOUBLE_EQ(t.advanceAfterSeconds, c.expected.advanceAfterSeconds) << c.name;
  }
}

}  // namespace
}  // namespace show
