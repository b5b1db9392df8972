// Slides laid out: text inheritance, fills and style references, groups, pictures, tables, builds.
#include <gtest/gtest.h>

#include "deck_builder.h"
#include "fixed_measurer.h"
#include "show/engine.h"
#include "show/layout/slide_layout.h"
#include "show/model/builds.h"

#include <cstring>

namespace show {
namespace {

using show_test::FixedMeasurer;

using testing::deckParts;
using testing::slideXml;

// Holds one laid-out slide: the display list, plus one TextBody for each text body the layout
// passed back through its out-pointer.
struct Laid {
  ByteSet bytes;  // the package the deck reads from
  DisplayList list;
  std::vector<TextBody> texts;
};

// Opens the parts twice: once as a Deck to lay out, and once as a Presentation to read the slide's
// builds. clickState picks which shapes and paragraphs the builds hide. The builds test expects
// the default, -1, to give the same slide as after its last click.
Laid layOut(const testing::Parts& parts, int clickState = -1, std::size_t slide = 0) {
  Laid laid;
  laid.bytes = testing::zipOf(parts);
  Outcome<std::unique_ptr<Deck>> deck = openDeck(std::make_unique<MemoryByteSource>(laid.bytes));
  // This uses EXPECT and not ASSERT because a fatal assertion cannot return a value. On failure
  // the empty Laid makes the callers' count checks fail instead.
  EXPECT_TRUE(deck) << deck.failure().what;
  if (!deck) return laid;
  FixedMeasurer measurer;
  Outcome<Presentation> front = Presentation::openBytes(testing::zipOf(parts));
  HiddenByBuilds hidden = hiddenAt(front->builds(slide), clickState);
  FieldValues fields;
  // The field values are fixed, so a slide-number or date field gives the same text on every run.
  // The slide number follows the slide index, so index 1 shows as 2.
  fields.slideNumber = static_cast<int>(slide) + 1;
  fields.year = 2026, fields.month = 12, fields.day = 13, fields.weekday = 0;
  laid.list = layoutSlide(**deck, slide, measurer, Visibility{hidden.shapes, hidden.paragraphs}, fields, &laid.texts);
  return laid;
}

// Builds a p:sp with `ph` in nvPr, `spPr` in spPr and `style` after it. A txBody with an empty
// bodyPr and lstStyle is added only when `body` is non-empty, so an empty body gives a shape with
// no text at all.
std::string sp(const std::string& id, const std::string& ph, const std::string& spPr, const std::string& body,
               const std::string& style = "") {
  return "<p:sp><p:nvSpPr><p:cNvPr id='" + id + "' name='s'/><p:cNvSpPr/><p:nvPr>" + ph + "</p:nvPr></p:nvSpPr><p:spPr>" +
         spPr + "</p:spPr>" + style + (body.empty() ? "" : "<p:txBody><a:bodyPr/><a:lstStyle/>" + body + "</p:txBody>") + "</p:sp>";
}

// Offset (100, 200) and size 1000 × 500, in EMU.
const char* kBox = "<a:xfrm><a:off x='100' y='200'/><a:ext cx='1000' cy='500'/></a:xfrm>";

// One expectation on the first run and paragraph of the slide's only text body, with the layout
// shapes that case supplies.
struct TextCase {
  const char* name;
  std::string layoutShapes;
  std::string slideShape;
  // checks on the first paragraph's first run
  double size;
  Argb colour;
  const char* latin;
  const char* eastAsian;
  TextAlign align;
  Bullet::Kind bullet;
};

TEST(SlideText, InheritsThroughLayoutMasterAndDefaults) {
  std::string layoutTitle = sp("2", "<p:ph type='title'/>", kBox, "<a:p/>");
  std::string layoutBody = sp("3", "<p:ph idx='1'/>", kBox, "").replace(0, 0, "");
  // A body placeholder whose list style sets level 1 right-aligned at size 2000, read back as 20
  // points, with a bottom anchor.
  std::string layoutBodyStyled =
      "<p:sp><p:nvSpPr><p:cNvPr id='3' name='b'/><p:cNvSpPr/><p:nvPr><p:ph idx='1'/></p:nvPr></p:nvSpPr><p:spPr/>"
      "<p:txBody><a:bodyPr anchor='b'/><a:lstStyle><a:lvl1pPr algn='r'><a:defRPr sz='2000'/></a:lvl1pPr></a:lstStyle><a:p/></p:txBody></p:sp>";
  // Sizes are written in hundredths of a point and read back in points (1800 as 18). The theme
  // behind deckParts names its faces MajorLatin, MinorHans and so on, so '+mj-ea' resolves to
  // MajorHans. Each case tests one step of the chain. They are, in order: the master's title
  // style, ctrTitle matching the layout's title, body by idx with the layout's list style, and the
  // run's own properties over all of these. The last two are the presentation default for a plain
  // text box and a style fontRef giving major fonts in lt1.
  const TextCase cases[] = {
      {"title from the master's title style", layoutTitle, sp("5", "<p:ph type='title'/>", "", "<a:p><a:r><a:t>T</a:t></a:r></a:p>"),
       44, 0xFF1F497D, "MajorLatin", "MajorHans", TextAlign::kCenter, Bullet::Kind::kNone},
      {"ctrTitle finds the title", layoutTitle, sp("5", "<p:ph type='ctrTitle'/>", "", "<a:p><a:r><a:t>T</a:t></a:r></a:p>"),
       44, 0xFF1F497D, "MajorLatin", "MajorHans", TextAlign::kCenter, Bullet::Kind::kNone},
      {"body by idx with the layout's list style", layoutBodyStyled, sp("6", "<p:ph idx='1'/>", "", "<a:p><a:r><a:t>B</a:t></a:r></a:p>"),
       20, 0xFF000000, "MinorLatin", "MinorHans", TextAlign::kRight, Bullet::Kind::kCharacter},
      {"run properties win", layoutBodyStyled,
       sp("6", "<p:ph idx='1'/>", "", "<a:p><a:pPr algn='l'><a:buNone/></a:pPr><a:r><a:rPr sz='1000'><a:solidFill><a:srgbClr val='00FF00'/></a:solidFill><a:latin typeface='Own'/><a:ea typeface='+mj-ea'/></a:rPr><a:t>B</a:t></a:r></a:p>"),
       10, 0xFF00FF00, "Own", "MajorHans", TextAlign::kLeft, Bullet::Kind::kNone},
      {"text box from the default text style", "",
       sp("7", "", kBox, "<a:p><a:r><a:t>x</a:t></a:r></a:p>"), 18, 0xFF000000, "MinorLatin", "MinorHans", TextAlign::kLeft, Bullet::Kind::kNone},
      {"a shape's style fontRef", "",
       sp("7", "", kBox, "<a:p><a:r><a:t>x</a:t></a:r></a:p>", "<p:style><a:lnRef idx='1'><a:schemeClr val='accent1'/></a:lnRef><a:fillRef idx='1'><a:schemeClr val='accent1'/></a:fillRef><a:effectRef idx='0'><a:schemeClr val='accent1'/></a:effectRef><a:fontRef idx='major'><a:schemeClr val='lt1'/></a:fontRef></p:style>"),
       18, 0xFFFFFFFF, "MajorLatin", "MajorHans", TextAlign::kLeft, Bullet::Kind::kNone},
  };
  for (const TextCase& c : cases) {
    // The second argument is the presentation's default text style: 18 points, the tx1 colour and
    // the minor fonts. The plain text box cases fall back to it.
    testing::Parts parts = deckParts({slideXml(c.slideShape)}, "<p:defaultTextStyle><a:lvl1pPr><a:defRPr sz='1800'><a:solidFill><a:schemeClr val='tx1'/></a:solidFill><a:latin typeface='+mn-lt'/><a:ea typeface='+mn-ea'/></a:defRPr></a:lvl1pPr></p:defaultTextStyle>");
    // Each case replaces the layout, so only that case's layout shapes can be inherited; the empty
    // string leaves a layout with no shapes.
    parts["ppt/slideLayouts/slideLayout1.xml"] = testing::layoutXml(c.layoutShapes);
    Laid laid = layOut(parts);
    // Layout placeholders lend their properties but are not laid out themselves, so the slide's
    // shape is the only text body.
    ASSERT_EQ(laid.texts.size(), 1u) << c.name;
    ASSERT_FALSE(laid.texts[0].paragraphs.empty()) << c.name;
    const TextParagraph& p = laid.texts[0].paragraphs[0];
    ASSERT_FALSE(p.runs.empty()) << c.name;
    const TextRun& run = p.runs[0];
    EXPECT_EQ(run.size, c.size) << c.name;
    EXPECT_EQ(run.colour, c.colour) << c.name << std::hex << " got " << run.colour;
    // The expected names are ASCII, so widening each byte into a char16_t gives the right UTF-16
    // string.
    EXPECT_EQ(run.latin, std::u16string(c.latin, c.latin + std::strlen(c.latin))) << c.name;
    EXPECT_EQ(run.eastAsian, std::u16string(c.eastAsian, c.eastAsian + std::strlen(c.eastAsian))) << c.name;
    EXPECT_EQ(p.align, c.align) << c.name;
    EXPECT_EQ(p.bullet.kind, c.bullet) << c.name;
  }
}

TEST(SlideText, RunTextKeepsBlanksAndTakesCapitals) {
  const struct {
    const char* name;
    std::string runs;
    std::u16string expected;  // the paragraph's runs joined
  } cases[] = {
      {"a run of one blank between words", "<a:r><a:t>to</a:t></a:r><a:r><a:t> </a:t></a:r><a:r><a:t>be</a:t></a:r>", u"to be"},
      {"two blanks", "<a:r><a:t>a</a:t></a:r><a:r><a:t>  </a:t></a:r><a:r><a:t>b</a:t></a:r>", u"a  b"},
      {"blanks around text stay", "<a:r><a:t> a </a:t></a:r>", u" a "},
      {"cap all", "<a:r><a:rPr cap='all'/><a:t>" "Section " "\xc3\xa9" "t" "\xc3\xa9" " " "\xc5\x82" "\xc3\xb3" "d" "\xc5\xba" " " "\xcf\x89" " " "\xd0\xb4" "\xd0\xb0" " " "\xe4\xb8\xad" "1" "</a:t></a:r>",
       u"SECTION \u00c9T\u00c9 \u0141\u00d3D\u0179 \u03a9 \u0414\u0410 \u4e2d1"},
      {"cap none after all", "<a:r><a:rPr cap='none'/><a:t>Ab</a:t></a:r>", u"Ab"},
  };
  // Each case is a fresh one-slide deck with a single text box holding one paragraph.
  for (const auto& c : cases) {
    Laid laid = layOut(deckParts({slideXml(sp("4", "", kBox, "<a:p>" + c.runs + "</a:p>"))}));
    ASSERT_EQ(laid.texts.size(), 1u) << c.name;
    std::u16string joined;
    // Joining the runs checks the text without depending on how the layout splits it into runs. A
    // run of blanks alone must survive rather than be dropped as white space, and cap='all' must
    // upper-case letters beyond ASCII, as the expected string shows.
    for (const TextRun& run : laid.texts[0].paragraphs.at(0).runs) joined += run.text;
    EXPECT_TRUE(joined == c.expected) << c.name;
  }
}

TEST(SlideText, BodyPropertiesSpacingBulletsAndFields) {
  std::string body =
      "<p:txBody><a:bodyPr lIns='0' anchor='ctr' wrap='none' vert='eaVert'><a:normAutofit fontScale='62500' lnSpcReduction='20000'/></a:bodyPr>"
      "<a:p><a:pPr lvl='1' marL='500' indent='-250'><a:lnSpc><a:spcPct val='150000'/></a:lnSpc><a:spcBef><a:spcPts val='600'/></a:spcBef>"
      "<a:spcAft><a:spcPct val='50000'/></a:spcAft><a:buClr><a:srgbClr val='FF0000'/></a:buClr><a:buSzPct val='75000'/><a:buFont typeface='+mj-lt'/>"
      "<a:buAutoNum type='romanUcPeriod' startAt='3'/></a:pPr><a:fld id='{1}' type='slidenum'><a:t>9</a:t></a:fld><a:br/>"
      "<a:fld id='{2}' type='datetime1'><a:t>x</a:t></a:fld><a:fld id='{3}' type='datetime2'><a:t>x</a:t></a:fld></a:p></p:txBody>";
  std::string shape = "<p:sp><p:nvSpPr><p:cNvPr id='4' name='b'/><p:cNvSpPr/><p:nvPr><p:ph idx='1'/></p:nvPr></p:nvSpPr><p:spPr>" +
                      std::string(kBox) + "</p:spPr>" + body + "</p:sp>";
  // There are two slides and the shape is on the second, index 1. So the slidenum field must come
  // out as 2 from the slide's place, not as the 9 stored in the file.
  Laid laid = layOut(deckParts({slideXml(""), slideXml(shape)}), -1, 1);
  ASSERT_EQ(laid.texts.size(), 1u);
  const TextBody& t = laid.texts[0];
  // Only lIns is set, so the top inset keeps its default of 45720 EMU, which is 3.6 points at
  // 12700 EMU to the point.
  EXPECT_EQ(t.insetLeft, 0);
  EXPECT_EQ(t.insetTop, 45720);
  EXPECT_EQ(t.anchor, TextAnchor::kMiddle);
  EXPECT_FALSE(t.wrap);
  EXPECT_EQ(t.vertical, TextVertical::kEastAsianVertical);
  EXPECT_EQ(t.autofit, TextAutofit::kNormal);
  // fontScale and lnSpcReduction are in thousandths of a percent, so 62500 gives 0.625 and 20000
  // gives 0.2.
  EXPECT_DOUBLE_EQ(t.fontScale, 0.625);
  EXPECT_DOUBLE_EQ(t.lineSpacingReduction, 0.2);
  const TextParagraph& p = t.paragraphs.at(0);
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.runs.at(0).size, 28);  // the master's level-2 body size
  EXPECT_EQ(p.marginLeft, 500);
  EXPECT_EQ(p.indent, -250);
  // Percentages use the same scale: spcPct 150000 is 1.5 lines, spcAft 50000 is half a line and
  // buSzPct 75000 is 0.75. spcPts 600 is in hundredths of a point, so it reads as 6.
  EXPECT_DOUBLE_EQ(p.lineSpacingShare, 1.5);
  EXPECT_EQ(p.spaceBeforePoints, 6);
  EXPECT_EQ(p.spaceAfterShare.value_or(0), 0.5);
  EXPECT_EQ(p.bullet.kind, Bullet::Kind::kNumber);
  EXPECT_EQ(p.bullet.scheme, "romanUcPeriod");
  EXPECT_EQ(p.bullet.startAt, 3);
  // The bullet colour gains a full alpha byte.
  EXPECT_EQ(p.bullet.colour.value_or(0), 0xFFFF0000);
  EXPECT_DOUBLE_EQ(p.bullet.sizeScale, 0.75);
  // '+mj-lt' resolves to the theme's major Latin face.
  EXPECT_EQ(p.bullet.font, u"MajorLatin");
  // There are four runs: the slide-number field, the line break as "\n", and two date fields whose
  // stored texts are replaced by the fixed date.
  ASSERT_EQ(p.runs.size(), 4u);
  EXPECT_EQ(p.runs[0].text, u"2");  // the slide's place in the deck
  EXPECT_EQ(p.runs[1].text, u"\n");
  EXPECT_EQ(p.runs[2].text, u"2026/12/13");
  // The long date form, which includes the weekday taken from fields.weekday.
  EXPECT_EQ(p.runs[3].text, u"2026\u5E7412\u670813\u65E5\u661F\u671F\u65E5");
}

// Collects pointers to the items of type T, in display order. They point into `list`, so the Laid
// holding it must outlive them.
template <class T>
std::vector<const T*> itemsOf(const DisplayList& list) {
  std::vector<const T*> out;
  for (const DisplayItem& item : list.items) {
    if (const T* x = std::get_if<T>(&item)) out.push_back(x);
  }
  return out;
}

TEST(SlideShapes, FillsLinesAndStyleReferences) {
  // The shape has style references only: lnRef 2 in blue, and fillRef 2 with white as its colour.
  std::string style = "<p:style><a:lnRef idx='2'><a:srgbClr val='0000FF'/></a:lnRef><a:fillRef idx='2'><a:srgbClr val='FFFFFF'/></a:fillRef>"
                      "<a:effectRef idx='0'/><a:fontRef idx='minor'/></p:style>";
  // Four shapes: a scheme-colour fill with its line switched off; the style alone; a gradient
  // whose stops are written out of position order, with a dashed 25400 EMU red line; and a pattern
  // fill.
  std::string shapes =
      sp("2", "", std::string(kBox) + "<a:solidFill><a:schemeClr val='accent2'/></a:solidFill><a:ln w='12700'><a:noFill/></a:ln>", "") +
      sp("3", "", kBox, "", style) +
      sp("4", "", std::string(kBox) + "<a:gradFill><a:gsLst><a:gs pos='100000'><a:srgbClr val='000000'/></a:gs><a:gs pos='0'><a:srgbClr val='FFFFFF'/></a:gs></a:gsLst><a:lin ang='5400000'/></a:gradFill>"
                                      "<a:ln w='25400'><a:solidFill><a:srgbClr val='FF0000'/></a:solidFill><a:prstDash val='dash'/></a:ln>", "") +
      sp("5", "", std::string(kBox) + "<a:pattFill prst='ltHorz'><a:fgClr><a:srgbClr val='111111'/></a:fgClr><a:bgClr><a:srgbClr val='EEEEEE'/></a:bgClr></a:pattFill>", "");
  Laid laid = layOut(deckParts({slideXml(shapes)}));
  std::vector<const FillPath*> fills = itemsOf<FillPath>(laid.list);
  ASSERT_EQ(fills.size(), 5u);  // background and four shapes
  // accent2 as the test theme gives it.
  EXPECT_EQ(std::get<SolidBrush>(fills[1]->brush).colour, 0xFFC0504D);
  EXPECT_EQ(std::get<SolidBrush>(fills[2]->brush).colour, 0xFFBCBCBC);  // fill style 2: phClr (white) shaded 50 %
  const LinearBrush& linear = std::get<LinearBrush>(fills[3]->brush);
  // ang 5400000 is in 60000ths of a degree, so it reads as 90.
  EXPECT_EQ(linear.angle, 90);
  ASSERT_EQ(linear.stops.size(), 2u);
  EXPECT_EQ(linear.stops[0].colour, 0xFFFFFFFF);  // stops sorted by position
  // The ltHorz preset, as the brush's bit mask.
  EXPECT_EQ(std::get<PatternBrush>(fills[4]->brush).bits, 0xFFu);
  // The shape's offset, (100, 200), is carried in the fill's transform and not in its path.
  EXPECT_EQ(fills[1]->transform.e, 100);
  EXPECT_EQ(fills[1]->transform.f, 200);
  std::vector<const StrokePath*> strokes = itemsOf<StrokePath>(laid.list);
  ASSERT_EQ(strokes.size(), 2u);  // the first shape's line is off
  EXPECT_EQ(strokes[0]->pen.colour, 0xFF0000FF);  // lnRef's colour into the theme's line 2
  // The width comes from the theme's second line style, since the styled shape sets no line of its
  // own.
  EXPECT_EQ(strokes[0]->pen.width, 25400);
  // strokes[1] is the fourth shape's line, and its preset 'dash' comes out as {4, 3}.
  EXPECT_EQ(strokes[1]->pen.dashes, (std::vector<double>{4, 3}));
}

TEST(SlideShapes, ShadowsFromOwnEffectsOrTheStylesEffectRef) {
  const std::string fill = std::string(kBox) + "<a:solidFill><a:srgbClr val='FFFFFF'/></a:solidFill>";
  // dist 25400 at dir 0 shifts the shadow right by 25400 and not at all down, which is the offset
  // the second case expects.
  const std::string own = "<a:effectLst><a:outerShdw dist='25400' dir='0'><a:srgbClr val='FF0000'/></a:outerShdw></a:effectLst>";
  // Only effectRef varies. lnRef and fillRef are 0, so the shape draws no line and keeps its own
  // white fill.
  auto style = [](const char* idx) {
    return std::string("<p:style><a:lnRef idx='0'/><a:fillRef idx='0'/><a:effectRef idx='") + idx +
           "'><a:srgbClr val='0000FF'/></a:effectRef><a:fontRef idx='minor'/></p:style>";
  };
  // Effect style 2 in the test theme gives a shadow 12700 down, in the effectRef's blue at alpha
  // 0x80. An empty own effect list turns that shadow off, and an index past the theme's effect
  // styles gives no shadow without failing.
  const struct {
    const char* name;
    std::string spPr, style;
    Argb shadow;  // 0: none
    Point offset;
  } cases[] = {
      {"no effects", fill, style("0"), 0, {}},
      {"own outer shadow", fill + own, style("0"), 0xFFFF0000, {25400, 0}},
      {"effectRef's theme shadow in its colour", fill, style("2"), 0x800000FF, {0, 12700}},
      {"own empty effect list beats the style", fill + "<a:effectLst/>", style("2"), 0, {}},
      {"effectRef past the theme's list", fill, style("9"), 0, {}},
  };
  for (const auto& c : cases) {
    Laid laid = layOut(deckParts({slideXml(sp("2", "", c.spPr, "", c.style))}));
    std::vector<const FillPath*> fills = itemsOf<FillPath>(laid.list);
    // A shadow is a FillPath of its own, drawn after the background and before the shape.
    ASSERT_EQ(fills.size(), c.shadow ? 3u : 2u) << c.name;  // background, shadow, fill
    if (!c.shadow) continue;
    EXPECT_EQ(std::get<SolidBrush>(fills[1]->brush).colour, c.shadow) << c.name << std::hex << " got " << std::get<SolidBrush>(fills[1]->brush).colour;
    // The shadow's offset is the difference between the translations of the two transforms.
    EXPECT_NEAR(fills[1]->transform.e - fills[2]->transform.e, c.offset.x, 0.01) << c.name;
    EXPECT_NEAR(fills[1]->transform.f - fills[2]->transform.f, c.offset.y, 0.01) << c.name;
  }
}

TEST(SlideShapes, OwnStyleBeatsWhatPlaceholdersSet) {
  const std::string title = "<p:ph type='title'/>";
  // lnRef 1 and fillRef 1 with accent1; this style is the shape's only source of a line.
  const std::string style = "<p:style><a:lnRef idx='1'><a:srgbClr val='0000FF'/></a:lnRef><a:fillRef idx='1'><a:schemeClr val='accent1'/></a:fillRef>"
                            "<a:effectRef idx='0'/><a:fontRef idx='minor'/></p:style>";
  // Every reference is 0, so this style draws nothing.
  const std::string noStyle = "<p:style><a:lnRef idx='0'/><a:fillRef idx='0'/><a:effectRef idx='0'/><a:fontRef idx='minor'/></p:style>";
  const std::string red = "<a:solidFill><a:srgbClr val='FF0000'/></a:solidFill>";
  const std::string hidden = "<a:noFill/><a:ln><a:noFill/></a:ln>";
  // The slide's own style reference outranks the fill and line that the layout placeholder sets,
  // but a style with every index 0 does not. The slide's own spPr outranks its style both ways,
  // whether it sets a fill or turns it off.
  const struct {
    const char* name;
    std::string layoutSpPr, slideSpPr, slideStyle;
    std::optional<Argb> fill;  // the shape's fill; none: no fill drawn
    bool line;
  } cases[] = {
      {"own style over the layout's noFill", std::string(kBox) + hidden, "", style, 0xFF4F81BD, true},
      {"the layout's fill without a style", std::string(kBox) + red, "", "", 0xFFFF0000, false},
      {"the layout's fill over an empty style reference", std::string(kBox) + red, "", noStyle, 0xFFFF0000, false},
      {"own fill over its style", std::string(kBox) + hidden, "<a:solidFill><a:srgbClr val='00FF00'/></a:solidFill>", style, 0xFF00FF00, true},
      {"own noFill over its style", kBox, "<a:noFill/><a:ln><a:noFill/></a:ln>", style, std::nullopt, false},
  };
  for (const auto& c : cases) {
    testing::Parts parts = deckParts({slideXml(sp("5", title, c.slideSpPr, "", c.slideStyle))});
    // The layout's title placeholder holds the box and any fill that the slide shape inherits.
    parts["ppt/slideLayouts/slideLayout1.xml"] = testing::layoutXml(sp("2", title, c.layoutSpPr, ""));
    Laid laid = layOut(parts);
    std::vector<const FillPath*> fills = itemsOf<FillPath>(laid.list);  // the background first
    ASSERT_EQ(fills.size(), c.fill ? 2u : 1u) << c.name;
    if (c.fill) {
      EXPECT_EQ(std::get<SolidBrush>(fills[1]->brush).colour, *c.fill) << c.name;
    }
    // A line appears only with the style's lnRef 1, and the slide's own ln noFill turns it off
    // again.
    EXPECT_EQ(itemsOf<StrokePath>(laid.list).size(), c.line ? 1u : 0u) << c.name;
  }
}

TEST(SlideShapes, GroupsMapChildSpaceOntoTheGroup) {
  // The group maps the child space, a 1000 square, onto 2000 × 1000 at (1000, 1000): a scale of 2
  // across and 1 down. The child's grpFill takes the group's fill.
  std::string group =
      "<p:grpSp><p:nvGrpSpPr><p:cNvPr id='9' name='g'/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr>"
      "<a:xfrm><a:off x='1000' y='1000'/><a:ext cx='2000' cy='1000'/><a:chOff x='0' y='0'/><a:chExt cx='1000' cy='1000'/></a:xfrm>"
      "<a:solidFill><a:srgbClr val='123456'/></a:solidFill></p:grpSpPr>" +
      sp("10", "", "<a:xfrm><a:off x='500' y='500'/><a:ext cx='100' cy='100'/></a:xfrm><a:grpFill/>", "") + "</p:grpSp>";
  Laid laid = layOut(deckParts({slideXml(group)}));
  std::vector<const FillPath*> fills = itemsOf<FillPath>(laid.list);
  ASSERT_EQ(fills.size(), 2u);
  // The fill path is in the child's own units, 0..100, and its transform carries it through the
  // child's offset and the group's mapping. The far corner, child point (600, 600), lands at (1000
  // + 600 × 2, 1000 + 600) = (2200, 1600).
  Point corner = apply(fills[1]->transform, Point{0, 0});
  Point far = apply(fills[1]->transform, Point{100, 100});
  EXPECT_DOUBLE_EQ(corner.x, 2000);  // 1000 + 500 * 2
  EXPECT_DOUBLE_EQ(corner.y, 1500);
  EXPECT_DOUBLE_EQ(far.x, 2200);
  EXPECT_DOUBLE_EQ(far.y, 1600);
  EXPECT_EQ(std::get<SolidBrush>(fills[1]->brush).colour, 0xFF123456);
}

TEST(SlideShapes, TextTakesTheDrawingsOwnTextFrame) {
  const struct {
    const char* name;
    std::string textFrame;
    Point expected;  // the first line's origin on the slide, EMU (insets 91440 and 45720, ascent 0.8 of 18 pt)
  } cases[] = {
      {"the shape's box", "", {100 + 91440, 200 + 45720 + 0.8 * 18 * 12700}},
      {"dsp:txXfrm", "<dsp:txXfrm><a:off x='3000' y='4000'/><a:ext cx='2000000' cy='1000000'/></dsp:txXfrm>",
       {3000 + 91440, 4000 + 45720 + 0.8 * 18 * 12700}},
  };
  // Worked through: 0.8 × 18 × 12700 is 182880. So the shape's box puts the first line at (91540,
  // 228800), and the text frame puts it at (94440, 232600).
  for (const auto& c : cases) {
    std::string shape = sp("4", "", "<a:xfrm><a:off x='100' y='200'/><a:ext cx='2000000' cy='1000000'/></a:xfrm>",
                           "<a:p><a:r><a:t>x</a:t></a:r></a:p>");
    // The text frame goes in after the txBody, as the shape's last child.
    shape.insert(shape.find("</p:sp>"), c.textFrame);
    // The first '>' closes the p:sp start tag, so the dsp prefix is declared on the shape itself;
    // an undeclared prefix is a namespace error in XML.
    shape.insert(shape.find(">") , " xmlns:dsp='http://schemas.microsoft.com/office/drawing/2008/diagram'");
    Laid laid = layOut(deckParts({slideXml(shape)}));
    std::vector<const DrawTextRun*> texts = itemsOf<DrawTextRun>(laid.list);
    ASSERT_EQ(texts.size(), 1u) << c.name;
    // The run's origin is in its own space, and the transform brings it to slide EMU.
    Point origin = apply(texts[0]->transform, texts[0]->origin);
    EXPECT_NEAR(origin.x, c.expected.x, 0.01) << c.name;
    EXPECT_NEAR(origin.y, c.expected.y, 0.01) << c.name;
  }
}

TEST(SlideShapes, PicturesMetafilesAndMissingPictures) {
  // Every picture gets alpha 50000 and a crop of 10000 on the left and 20000 on the right, all in
  // thousandths of a percent. They read back as 0.5, 0.1 and 0.2.
  auto pic = [](const std::string& id, const std::string& rel) {
    return "<p:pic><p:nvPicPr><p:cNvPr id='" + id + "' name='p'/><p:cNvPicPr/><p:nvPr/></p:nvPicPr><p:blipFill><a:blip r:embed='" + rel +
           "'><a:alphaModFix amt='50000'/></a:blip><a:srcRect l='10000' r='20000'/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>" +
           kBox + "<a:prstGeom prst='rect'/></p:spPr></p:pic>";
  };
  testing::Parts parts = deckParts({slideXml(pic("2", "rIdP") + pic("3", "rIdE") + pic("4", "rIdMissing"))});
  // rIdMissing names a part that is never added to the package.
  parts["ppt/slides/_rels/slide1.xml.rels"] = testing::rels({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                                                              {"rIdP", "image", "../media/a.png"}, {"rIdE", "image", "../media/b.emf"},
                                                              {"rIdMissing", "image", "../media/none.png"}});
  // The PNG signature followed by filler, which is enough for the part to be taken as an image.
  parts["ppt/media/a.png"] = std::string("\x89PNG\r\n\x1a\n", 8) + "rest";
  // 44 bytes with a 1 in the first byte and " EMF" at offset 40, which the test expects to be
  // taken as a metafile and not an image.
  std::string emf(44, '\0');
  emf[0] = 1, emf[40] = ' ', emf[41] = 'E', emf[42] = 'M', emf[43] = 'F';
  parts["ppt/media/b.emf"] = emf;
  Laid laid = layOut(parts);
  std::vector<const DrawImage*> images = itemsOf<DrawImage>(laid.list);
  std::vector<const DrawMetafile*> metafiles = itemsOf<DrawMetafile>(laid.list);
  // The missing picture yields neither an image nor a metafile, and it does not stop the slide's
  // layout.
  ASSERT_EQ(images.size(), 1u);
  ASSERT_EQ(metafiles.size(), 1u);
  // Images are keyed by their part's path in the package.
  EXPECT_EQ(images[0]->image->key, "ppt/media/a.png");
  EXPECT_DOUBLE_EQ(images[0]->crop.left, 0.1);
  EXPECT_DOUBLE_EQ(images[0]->crop.right, 0.2);
  EXPECT_DOUBLE_EQ(images[0]->alpha, 0.5);
  EXPECT_EQ(images[0]->bounds.width, 1000);
  EXPECT_EQ(metafiles[0]->metafile->key, "ppt/media/b.emf");
}

TEST(SlideShapes, BackgroundsInheritAndMasterShapesCanBeHidden) {
  // A master shape filled 0A0B0C; it is the second fill whenever master shapes show.
  std::string masterShape = sp("20", "", std::string(kBox) + "<a:solidFill><a:srgbClr val='0A0B0C'/></a:solidFill>", "");
  struct Case {
    const char* name;
    std::string slideBg, slideAttrs;
    Argb background;
    std::size_t fills;
  } cases[] = {
      {"the master's bgRef", "", "", 0xFFABCDEF, 2},
      {"the slide's own", "<p:bg><p:bgPr><a:solidFill><a:srgbClr val='FF00FF'/></a:solidFill><a:effectLst/></p:bgPr></p:bg>", "", 0xFFFF00FF, 2},
      {"bgRef with phClr", "<p:bg><p:bgRef idx='1001'><a:schemeClr val='accent6'/></p:bgRef></p:bg>", "", 0xFFF79646, 2},
      {"showMasterSp off", "", " showMasterSp='0'", 0xFFABCDEF, 1},
  };
  // The master's background is bgRef 1002 with bg1. Indices from 1001 up pick from the theme's
  // background fill list, and a placeholder colour in that fill takes the reference's own colour,
  // which is how accent6 gives the third case's colour. showMasterSp='0' drops the master shape
  // but keeps the master's background.
  for (const Case& c : cases) {
    testing::Parts parts = deckParts({slideXml("", c.slideBg, c.slideAttrs)});
    parts["ppt/slideMasters/slideMaster1.xml"] =
        testing::masterXml(masterShape, "<p:bg><p:bgRef idx='1002'><a:schemeClr val='bg1'/></p:bgRef></p:bg>");
    Laid laid = layOut(parts);
    std::vector<const FillPath*> fills = itemsOf<FillPath>(laid.list);
    ASSERT_EQ(fills.size(), c.fills) << c.name;
    // The background is always the first fill drawn.
    EXPECT_EQ(std::get<SolidBrush>(fills[0]->brush).colour, c.background) << c.name;
  }
}

TEST(SlideShapes, ThemePicturesComeFromTheThemesOwnRelationships) {
  // The same id on the slide names another picture: the theme's must win for the theme's fills.
  const std::string blip = "<a:blipFill><a:blip r:embed='rId7'/><a:stretch><a:fillRect/></a:stretch></a:blipFill>";
  // fillRef 1004 fills a shape from the background fill list.
  const std::string styleRef = "<p:style><a:lnRef idx='0'/><a:fillRef idx='1004'><a:schemeClr val='accent1'/></a:fillRef>"
                               "<a:effectRef idx='0'/><a:fontRef idx='minor'/></p:style>";
  testing::Parts parts = deckParts({slideXml(sp("2", "", kBox, "", styleRef), "<p:bg><p:bgRef idx='1003'><a:schemeClr val='bg2'/></p:bgRef></p:bg>")});
  std::string& theme = parts["ppt/theme/theme1.xml"];
  // Two picture fills are appended to the theme's background list, and the test expects bgRef 1003
  // and fillRef 1004 to land on them.
  theme.replace(theme.find("</a:bgFillStyleLst>"), 0, blip + blip);
  // Both the theme and the slide have a relationship rId7, but only the theme's leads to
  // theme.png.
  parts["ppt/theme/_rels/theme1.xml.rels"] = testing::rels({{"rId7", "image", "../media/theme.png"}});
  parts["ppt/slides/_rels/slide1.xml.rels"] = testing::rels({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                                                              {"rId7", "image", "../media/slide.png"}});
  // Both parts hold the same bytes, so only the key shows which relationship was followed.
  parts["ppt/media/theme.png"] = parts["ppt/media/slide.png"] = std::string("\x89PNG\r\n\x1a\n", 8) + "rest";
  Laid laid = layOut(parts);
  std::vector<const FillPath*> fills = itemsOf<FillPath>(laid.list);
  ASSERT_EQ(fills.size(), 2u);  // the background (bgRef 1003) and the shape (fillRef 1004)
  for (const FillPath* fill : fills) {
    const PictureBrush* picture = std::get_if<PictureBrush>(&fill->brush);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->image, nullptr);
    EXPECT_EQ(picture->image->key, "ppt/media/theme.png");
  }
}

TEST(SlideShapes, TablesTakeTheDefaultStyleAndMerges) {
  // A cell with one run of text and no properties of its own.
  std::string cell = "<a:tc><a:txBody><a:bodyPr/><a:p><a:r><a:t>c</a:t></a:r></a:p></a:txBody><a:tcPr/></a:tc>";
  // Three rows of two columns, each 1000 wide. The first row's cell spans both columns and the
  // hMerge cell is its continuation. In the second row the right cell has its own green fill and
  // an empty paragraph, and the third row is plain.
  std::string table =
      "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id='5' name='t'/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr>"
      "<p:xfrm><a:off x='1000' y='2000'/><a:ext cx='2000' cy='600'/></p:xfrm><a:graphic><a:graphicData uri='http://schemas.openxmlformats.org/drawingml/2006/table'>"
      "<a:tbl><a:tblPr firstRow='1' bandRow='1'><a:tableStyleId>{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}</a:tableStyleId></a:tblPr>"
      "<a:tblGrid><a:gridCol w='1000'/><a:gridCol w='1000'/></a:tblGrid>"
      "<a:tr h='200'><a:tc gridSpan='2'><a:txBody><a:bodyPr/><a:p><a:r><a:t>h</a:t></a:r></a:p></a:txBody><a:tcPr/></a:tc><a:tc hMerge='1'><a:tcPr/></a:tc></a:tr>"
      "<a:tr h='200'>" + cell + "<a:tc><a:txBody><a:bodyPr/><a:p/></a:txBody><a:tcPr><a:solidFill><a:srgbClr val='00FF00'/></a:solidFill></a:tcPr></a:tc></a:tr>"
      "<a:tr h='200'>" + cell + cell + "</a:tr></a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
  Laid laid = layOut(deckParts({slideXml(table)}));
  std::vector<const FillPath*> fills = itemsOf<FillPath>(laid.list);
  // The merged continuation draws no cell, which leaves five.
  ASSERT_EQ(fills.size(), 6u);  // background and five cells
  const Argb accent1 = 0xFF4F81BD;
  EXPECT_EQ(std::get<SolidBrush>(fills[1]->brush).colour, accent1);  // first row
  // The path's second point is the cell's top right corner in the cell's own units, 2000 wide
  // because the cell spans both columns.
  EXPECT_EQ(fills[1]->path.points[1].x, 2000);                         // spans both columns
  // firstRow and bandRow take their fills from the table style, with rows 2 and 3 as the first and
  // second bands.
  EXPECT_NE(std::get<SolidBrush>(fills[2]->brush).colour, accent1);  // first band
  EXPECT_EQ(std::get<SolidBrush>(fills[3]->brush).colour, 0xFF00FF00);  // the cell's own fill wins
  EXPECT_NE(std::get<SolidBrush>(fills[4]->brush).colour, std::get<SolidBrush>(fills[2]->brush).colour);  // second band
  // The empty-paragraph cell still counts as a text body, while the merged continuation does not.
  ASSERT_EQ(laid.texts.size(), 5u);
  // The first row's text is bold and in lt1, and the body rows are not bold.
  EXPECT_TRUE(laid.texts[0].paragraphs[0].runs[0].bold);
  EXPECT_EQ(laid.texts[0].paragraphs[0].runs[0].colour, 0xFFFFFFFF);  // lt1 in the first row
  EXPECT_FALSE(laid.texts[1].paragraphs[0].runs[0].bold);
}

// Builds one p:par for a single effect on shape `spid`, giving its preset number, class and node
// type. When `paragraph` is given, it adds a pRg that starts and ends on that paragraph.
std::string timingPar(const std::string& nodeType, const std::string& cls, int preset, const std::string& spid,
                      const std::string& paragraph = "") {
  std::string target = "<p:spTgt spid='" + spid + "'>" + (paragraph.empty() ? "" : "<p:txEl><p:pRg st='" + paragraph + "' end='" + paragraph + "'/></p:txEl>") + "</p:spTgt>";
  return "<p:par><p:cTn id='9' presetID='" + std::to_string(preset) + "' presetClass='" + cls + "' nodeType='" + nodeType +
         "' fill='hold'><p:stCondLst><p:cond delay='0'/></p:stCondLst><p:childTnLst><p:set><p:cBhvr><p:cTn id='10' dur='1'/><p:tgtEl>" +
         target + "</p:tgtEl></p:cBhvr></p:set></p:childTnLst></p:cTn></p:par>";
}

TEST(SlideBuilds, ClickStatesRevealAndHide) {
  std::string shapes;
  // Three filled shapes, 2, 3 and 4, each with two paragraphs.
  for (const char* id : {"2", "3", "4"}) shapes += sp(id, "", std::string(kBox) + "<a:solidFill><a:srgbClr val='010203'/></a:solidFill>", "<a:p><a:r><a:t>a</a:t></a:r></a:p><a:p><a:r><a:t>b</a:t></a:r></a:p>");
  // In order: shape 2 enters on a click (preset 10) and shape 3's paragraph 1 enters with it
  // (preset 2). Shape 4 leaves on the next click, and shape 2 leaves on the third (preset 22).
  std::string timing = "<p:timing><p:tnLst><p:par><p:cTn id='1' nodeType='tmRoot'><p:childTnLst><p:seq><p:cTn id='2' nodeType='mainSeq'><p:childTnLst>" +
                       timingPar("clickEffect", "entr", 10, "2") + timingPar("withEffect", "entr", 2, "3", "1") +
                       timingPar("clickEffect", "exit", 10, "4") + timingPar("clickEffect", "exit", 22, "2") +
                       "</p:childTnLst></p:cTn></p:seq></p:childTnLst></p:cTn></p:par></p:tnLst></p:timing>";
  std::string slide = slideXml(shapes);
  // The timing goes in just before the slide's closing tag.
  slide.insert(slide.rfind("</p:sld>"), timing);
  testing::Parts parts = deckParts({slide});
  Outcome<Presentation> deck = Presentation::openBytes(testing::zipOf(parts));
  ASSERT_TRUE(deck);
  SlideBuilds builds = deck->builds(0);
  ASSERT_EQ(builds.steps.size(), 4u);
  // There are four steps but only three clicks, because the with-previous step joins the first
  // click.
  EXPECT_EQ(builds.clicks, 3);
  EXPECT_EQ(builds.steps[0].effect, ClickStep::Effect::kFade);
  EXPECT_EQ(builds.steps[1].effect, ClickStep::Effect::kFly);
  EXPECT_EQ(builds.steps[1].start, ClickStep::Start::kWithPrevious);
  EXPECT_EQ(builds.steps[1].paragraph, 1);
  EXPECT_EQ(builds.steps[3].effect, ClickStep::Effect::kWipe);
  EXPECT_FALSE(builds.steps[3].entrance);
  // Traced: at 0, shape 2 waits to enter, so shapes 3 and 4 show and shape 3's paragraph 1 is held
  // back. At 1, shape 2 appears ahead of shape 3, which moves shape 3's text to index 1, and the
  // paragraph is revealed. At 2, shape 4 has gone; at 3, shape 2 has gone too, leaving shape 3
  // alone. -1 matches 3.
  struct Case {
    int state;
    std::size_t shapes;      // filled shapes shown, the background not counted
    std::size_t shape3Text;  // where shape 3's text comes among the texts laid out
    Argb paragraph2;         // the colour of shape 3's second paragraph (0: not yet revealed)
  } cases[] = {{0, 2, 0, 0}, {1, 3, 1, 0xFF000000}, {2, 2, 1, 0xFF000000}, {3, 1, 0, 0xFF000000}, {-1, 1, 0, 0xFF000000}};
  for (const Case& c : cases) {
    Laid laid = layOut(parts, c.state);
    // There is one more fill than shapes, for the background.
    EXPECT_EQ(itemsOf<FillPath>(laid.list).size(), c.shapes + 1) << "state " << c.state;
    ASSERT_EQ(laid.texts.size(), c.shapes) << "state " << c.state;
    const TextBody& shape3 = laid.texts[c.shape3Text];
    EXPECT_EQ(shape3.paragraphs.at(0).runs.at(0).colour, 0xFF000000u) << "state " << c.state;
    EXPECT_EQ(shape3.paragraphs.at(1).runs.at(0).colour, c.paragraph2) << "state " << c.state;
  }
}

// A shape whose cNvPr carries a click link.
std::string linkedShape(const std::string& id, const std::string& click, const std::string& xfrm, const std::string& body = "") {
  // Builds a p:sp with `click` inside cNvPr and a rectangle geometry. A text body is added only
  // when `body` is non-empty.
  return "<p:sp><p:nvSpPr><p:cNvPr id='" + id + "' name='s'>" + click + "</p:cNvPr><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>" + xfrm +
         "<a:prstGeom prst='rect'/></p:spPr>" + (body.empty() ? "" : "<p:txBody><a:bodyPr/><a:lstStyle/>" + body + "</p:txBody>") + "</p:sp>";
}

TEST(SlideLinks, ShapesAndRunsCarryWhereAClickGoes) {
  const std::string box = "<a:xfrm><a:off x='1000' y='2000'/><a:ext cx='3000' cy='1000'/></a:xfrm>";
  const std::string turned = "<a:xfrm rot='5400000'><a:off x='1000' y='2000'/><a:ext cx='3000' cy='1000'/></a:xfrm>";
  const std::string big = "<a:xfrm><a:off x='1000000' y='2000000'/><a:ext cx='6000000' cy='1000000'/></a:xfrm>";
  // Shape 5 (a program action) and shape 6 (a relationship that isn't there) carry clicks with
  // nothing to follow; the test expects no link area for either.
  std::string shapes = linkedShape("2", "<a:hlinkClick r:id='rW'/>", box) +
                       linkedShape("3", "<a:hlinkClick r:id='rS' action='ppaction://hlinksldjump'/>", turned) +
                       linkedShape("4", "<a:hlinkClick r:id='' action='ppaction://hlinkshowjump?jump=endshow'/>", box) +
                       linkedShape("5", "<a:hlinkClick r:id='' action='ppaction://program'/>", box) +
                       linkedShape("6", "<a:hlinkClick r:id='rMissing'/>", box) +
                       linkedShape("7", "", big, "<a:p><a:r><a:t>plain </a:t></a:r><a:r><a:rPr><a:hlinkClick r:id='' action='ppaction://hlinkshowjump?jump=previousslide'/></a:rPr><a:t>back</a:t></a:r></a:p>");
  // There are three slides so that the jump target, slide3.xml, exists; it comes back as deck
  // index 2.
  testing::Parts parts = deckParts({slideXml(shapes), slideXml(""), slideXml("")});
  parts["ppt/slides/_rels/slide1.xml.rels"] = testing::rels({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                                                            {"rW", "hyperlink", "https://example.com/a?b=1", "External"},
                                                            {"rS", "slide", "slide3.xml"}});
  Laid laid = layOut(parts);
  const std::vector<LinkArea>& links = laid.list.links;
  // The links follow the shapes' order, and the run's link comes after the links that cover whole
  // shapes.
  ASSERT_EQ(links.size(), 4u);
  EXPECT_EQ(links[0].link, (SlideLink{SlideLink::Kind::kWeb, 0, "https://example.com/a?b=1"}));
  EXPECT_EQ(links[1].link, (SlideLink{SlideLink::Kind::kSlide, 2, ""}));
  EXPECT_EQ(links[2].link, (SlideLink{SlideLink::Kind::kEndShow, 0, ""}));
  EXPECT_EQ(links[3].link, (SlideLink{SlideLink::Kind::kPreviousSlide, 0, ""}));
  // rot 5400000 is a quarter turn about the box's middle, (2500, 2500), so the 3000 × 1000 box
  // becomes 1000 × 3000 at (2000, 1000). A tolerance of one EMU absorbs rounding in the turn.
  const struct {
    const char* name;
    Rect bounds, expected;
  } areas[] = {
      {"the shape's box", links[0].bounds, {1000, 2000, 3000, 1000}},
      {"a quarter turn stands the box up about its middle", links[1].bounds, {2000, 1000, 1000, 3000}},
  };
  for (const auto& a : areas) {
    EXPECT_NEAR(a.bounds.x, a.expected.x, 1) << a.name;
    EXPECT_NEAR(a.bounds.y, a.expected.y, 1) << a.name;
    EXPECT_NEAR(a.bounds.width, a.expected.width, 1) << a.name;
    EXPECT_NEAR(a.bounds.height, a.expected.height, 1) << a.name;
  }
  // The run's area covers the linked word only, on its line inside the shape.
  const Rect run = links[3].bounds;
  EXPECT_GT(run.x, 1000000 + 91440);  // after the inset and "plain "
  EXPECT_LT(run.x + run.width, 7000000);
  EXPECT_GT(run.width, 0);
  EXPECT_GE(run.y, 2000000);
  EXPECT_LT(run.y + run.height, 3000000);
}

}  // namespace
}  // namespace show
