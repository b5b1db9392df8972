// Whole bodies through layoutText and measureTextHeight against fixed metrics: at 10 pt an
// ASCII letter is 5 pt wide, a space 2.5 pt, a CJK character 10 pt, a line 10 pt high with its
// baseline 8 pt below its top.
#include "show/text/text_layout.h"

#include <gtest/gtest.h>

#include "fixed_measurer.h"

namespace show {
namespace {

using show_test::kPt;

// Sizes default to 10 pt, the size the fixed metrics are stated at.
TextRun run(std::u16string text, double size = 10) {
  TextRun r;
  r.text = std::move(text);
  r.size = size;
  return r;
}

TextParagraph para(std::vector<TextRun> runs) {
  TextParagraph p;
  p.runs = std::move(runs);
  // endSize is the height an empty paragraph takes; it follows the first run, or 10 pt when there
  // are none.
  p.endSize = p.runs.empty() ? 10 : p.runs.front().size;
  return p;
}

Bullet characterBullet(std::u16string character) {
  Bullet b;
  b.kind = Bullet::Kind::kCharacter;
  b.character = std::move(character);
  return b;
}

Bullet numberBullet(std::string scheme, int startAt = 1) {
  Bullet b;
  b.kind = Bullet::Kind::kNumber;
  b.scheme = std::move(scheme);
  b.startAt = startAt;
  return b;
}

TextBody body(std::vector<TextParagraph> paragraphs) {
  TextBody b;
  b.paragraphs = std::move(paragraphs);
  // Insets are zeroed so the expected positions are measured from the box's own edges.
  b.insetLeft = b.insetTop = b.insetRight = b.insetBottom = 0;
  return b;
}

// Runs layoutText on a 100 x 50 pt box with a default shape transform and keeps only the text
// items, dropping every other kind of display item.
std::vector<DrawTextRun> layout(const TextBody& b, Rect box = {0, 0, 100 * kPt, 50 * kPt},
                             Transform shape = {}) {
  show_test::FixedMeasurer measurer;
  std::vector<DisplayItem> items;
  layoutText(b, box, shape, measurer, items);
  std::vector<DrawTextRun> texts;
  for (const DisplayItem& item : items) {
    if (const auto* text = std::get_if<DrawTextRun>(&item)) texts.push_back(*text);
  }
  return texts;
}

// What a test compares: the text of an item and where its baseline starts, in points.
struct Placed {
  std::u16string text;
  double x = 0;
  double y = 0;
};

void expectPlaced(const std::vector<DrawTextRun>& got, const std::vector<Placed>& expected,
                  const std::string& name) {
  // Sizes are checked with ASSERT first so a short result stops before indexing; positions are
  // compared in points, divided by kPt.
  ASSERT_EQ(got.size(), expected.size()) << name;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].text, expected[i].text) << name << " item " << i;
    EXPECT_NEAR(got[i].origin.x / kPt, expected[i].x, 1e-9) << name << " item " << i;
    EXPECT_NEAR(got[i].origin.y / kPt, expected[i].y, 1e-9) << name << " item " << i;
  }
}

TEST(TextLayout, Alignment) {
  const struct {
    const char* name;
    TextAlign align;
    std::u16string text;
    double boxWidth;  // points
    std::vector<Placed> expected;
  } cases[] = {
      {"left", TextAlign::kLeft, u"ab", 100, {{u"ab", 0, 8}}},
      {"centre", TextAlign::kCenter, u"ab", 100, {{u"ab", 45, 8}}},
      {"right", TextAlign::kRight, u"ab", 100, {{u"ab", 90, 8}}},
      {"right ignores trailing spaces", TextAlign::kRight, u"aaaa bbbb   cccc", 60,
       {{u"aaaa bbbb", 17.5, 8}, {u"cccc", 40, 18}}},
      {"justify stretches the space, not the last line", TextAlign::kJustify, u"aaaa bbbb cccc", 60,
       {{u"aaaa ", 0, 8}, {u"bbbb", 40, 8}, {u"cccc", 0, 18}}},
      {"justify spreads CJK lines between characters", TextAlign::kJustify, u"中文字中文", 35,
       {{u"中", 0, 8}, {u"文", 12.5, 8}, {u"字", 25, 8}, {u"中文", 0, 18}}},
      {"distributed spreads every line", TextAlign::kDistributed, u"ab", 100, {{u"a", 0, 8}, {u"b", 95, 8}}},
  };
  for (const auto& c : cases) {
    TextParagraph p = para({run(c.text)});
    p.align = c.align;
    expectPlaced(layout(body({p}), {0, 0, c.boxWidth * kPt, 50 * kPt}), c.expected, c.name);
  }
}

TEST(TextLayout, AnchorAndInsets) {
  const struct {
    TextAnchor anchor;
    double spaceAfter;  // points, after the last paragraph: it does not move the block
    double expectedY;   // points
  } cases[] = {{TextAnchor::kTop, 0, 3 + 8},      {TextAnchor::kMiddle, 0, 3 + 15 + 8},
               {TextAnchor::kBottom, 0, 3 + 30 + 8}, {TextAnchor::kMiddle, 12, 3 + 15 + 8},
               {TextAnchor::kBottom, 12, 3 + 30 + 8}};
  for (const auto& c : cases) {
    TextBody b = body({para({run(u"ab")})});
    b.paragraphs[0].spaceAfterPoints = c.spaceAfter;
    b.anchor = c.anchor;
    b.insetLeft = 4 * kPt, b.insetTop = 3 * kPt, b.insetRight = 6 * kPt, b.insetBottom = 7 * kPt;
    expectPlaced(layout(b, {10 * kPt, 20 * kPt, 100 * kPt, 50 * kPt}), {{u"ab", 14, 20 + c.expectedY}},
                 "anchor " + std::to_string(static_cast<int>(c.anchor)) + " after " + std::to_string(c.spaceAfter));
  }
}

TEST(TextLayout, AnchorCenterCentresTheBlock) {
  // The "\n" run breaks the line inside one paragraph. The widest line, "abcd", is 20 pt, so the
  // block starts at (100 - 20) / 2 = 40 and a centred "ab" sits 5 pt further in.
  TextParagraph left = para({run(u"ab"), run(u"\n"), run(u"abcd")});
  TextParagraph centred = left;
  centred.align = TextAlign::kCenter;
  TextBody b = body({left});
  b.anchorCenter = true;
  expectPlaced(layout(b), {{u"ab", 40, 8}, {u"abcd", 40, 18}}, "left inside the block");
  b.paragraphs = {centred};
  expectPlaced(layout(b), {{u"ab", 45, 8}, {u"abcd", 40, 18}}, "centred inside the block");
}

TEST(TextLayout, NoWrapOverflowsAroundTheCentre) {
  // 30 letters are 150 pt in a 100 pt box; unwrapped and centred, they start at (100 - 150) / 2 =
  // -25.
  TextParagraph p = para({run(std::u16string(30, u'a'))});
  p.align = TextAlign::kCenter;
  TextBody b = body({p});
  b.wrap = false;
  expectPlaced(layout(b), {{std::u16string(30, u'a'), -25, 8}}, "no wrap");
}

TEST(TextLayout, LineSpacing) {
  const struct {
    const char* name;
    double share;
    std::optional<double> points;
    TextAutofit autofit;
    double fontScale, reduction;
    double firstBaseline, pitch;  // points
  } cases[] = {
      {"single", 1, {}, TextAutofit::kNone, 1, 0, 8, 10},
      {"one and a half: the room goes above", 1.5, {}, TextAutofit::kNone, 1, 0, 13, 15},
      {"exact points", 1, 24.0, TextAutofit::kNone, 1, 0, 22, 24},
      {"normAutofit reduction", 1, {}, TextAutofit::kNormal, 1, 0.2, 6, 8},
      {"normAutofit font scale", 1, {}, TextAutofit::kNormal, 0.5, 0, 4, 5},
      {"stored scale is ignored without normAutofit", 1, {}, TextAutofit::kShape, 0.5, 0.2, 8, 10},
  };
  for (const auto& c : cases) {
    TextParagraph p = para({run(u"ab"), run(u"\n"), run(u"cd")});
    p.lineSpacingShare = c.share;
    p.lineSpacingPoints = c.points;
    TextBody b = body({p});
    b.autofit = c.autofit;
    b.fontScale = c.fontScale;
    b.lineSpacingReduction = c.reduction;
    const std::vector<DrawTextRun> items = layout(b);
    ASSERT_EQ(items.size(), 2u) << c.name;
    EXPECT_NEAR(items[0].origin.y / kPt, c.firstBaseline, 1e-9) << c.name;
    EXPECT_NEAR((items[1].origin.y - items[0].origin.y) / kPt, c.pitch, 1e-9) << c.name;
    // Only normAutofit scales the font; under kShape the stored scale is ignored.
    EXPECT_NEAR(items[0].font.size, 10 * (c.autofit == TextAutofit::kNormal ? c.fontScale : 1), 1e-9) << c.name;
  }
}

TEST(TextLayout, LargestRunDecidesTheLine) {
  // 10 pt and 20 pt on one line: 20 pt high, both on the 20 pt run's baseline (16 pt down).
  const std::vector<DrawTextRun> items = layout(body({para({run(u"ab"), run(u"CD", 20), run(u"\n"), run(u"ef")})}));
  expectPlaced(items, {{u"ab", 0, 16}, {u"CD", 10, 16}, {u"ef", 0, 28}}, "mixed sizes");
}

TEST(TextLayout, ParagraphSpacingAndEmptyParagraphs) {
  TextParagraph first = para({run(u"a")});
  first.spaceBeforePoints = 4;
  first.spaceAfterPoints = 6;
  TextParagraph second = para({run(u"b")});
  second.spaceBeforeShare = 0.5;  // of 10 pt
  TextParagraph empty = para({});
  empty.endSize = 30;
  // c: b's line ends at 31, the empty paragraph takes it to 61, and c's baseline falls 8 pt below
  // that, at 69.
  const std::vector<DrawTextRun> items = layout(body({first, second, empty, para({run(u"c")})}));
  // a: its 4 before is left out at the top; b: a's line ends at 10, then 6 + 5; the empty
  // paragraph takes 30 pt.
  expectPlaced(items, {{u"a", 0, 8}, {u"b", 0, 29}, {u"c", 0, 69}}, "spacing");
}

TEST(TextLayout, Bullets) {
  const struct {
    const char* name;
    double margin, indent;  // EMU
    Bullet bullet;
    // Margins are in EMU, 12700 per point, so 342900 is 27 pt. Text starts at the margin and the
    // bullet at margin plus indent. A 1 pt gap cannot hold the 5 pt bullet, so the text moves on
    // to 72 pt; adding 254000 (20 pt) moves both bullet and text 20 pt.
    std::vector<Placed> expected;  // positions in points; a bulleted line's baseline is 10 (1.2 em, see below)
  } cases[] = {
      {"hanging bullet", 342900, -342900, characterBullet(u"•"),
       {{u"•", 0, 10}, {u"ab", 27, 10}}},
      {"bullet wider than the gap", 12700, -12700, characterBullet(u"•"),
       {{u"•", 0, 10}, {u"ab", 72, 10}}},
      {"indented bullet", 342900 + 254000, -342900, characterBullet(u"•"),
       {{u"•", 20, 10}, {u"ab", 47, 10}}},
      {"number", 342900, -342900, numberBullet("arabicParenR", 4),
       {{u"4)", 0, 10}, {u"ab", 27, 10}}},
      // 5 pt of bullet and a 2.5 pt space, not the tab stop an inch on
      {"bullet that does not hang", 0, 0, characterBullet(u"•"), {{u"•", 0, 10}, {u"ab", 7.5, 10}}},
  };
  for (const auto& c : cases) {
    TextParagraph p = para({run(u"ab")});
    p.marginLeft = c.margin;
    p.indent = c.indent;
    p.bullet = c.bullet;
    expectPlaced(layout(body({p})), c.expected, c.name);
  }
}

TEST(TextLayout, BulletedParagraphsTakeTallerLines) {
  Bullet half = characterBullet(u"•");
  half.sizeScale = 0.5;
  Bullet big = characterBullet(u"•");
  big.sizeScale = 2;
  const struct {
    const char* name;
    Bullet bullet;
    double x;                              // points: the hanging indent's start without a bullet
    double firstBaseline, secondBaseline;  // points
  } cases[] = {
      {"no bullet: the face's 1.0 em", Bullet{}, 0, 8, 10 + 8},
      {"a bullet: 1.2 em, the extra above the text", characterBullet(u"•"), 27, 2 + 8, 12 + 2 + 8},
      {"a half-size bullet: the same", half, 27, 2 + 8, 12 + 2 + 8},
      {"a double-size bullet does not move its line", big, 27, 2 + 8, 12 + 2 + 8},
  };
  for (const auto& c : cases) {
    TextParagraph first = para({run(u"a")}), second = para({run(u"b")});
    first.bullet = second.bullet = c.bullet;
    first.marginLeft = second.marginLeft = 342900;
    first.indent = second.indent = -342900;
    std::vector<DrawTextRun> texts;
    for (const DrawTextRun& item : layout(body({first, second}))) {
      if (item.text == u"a" || item.text == u"b") texts.push_back(item);
    }
    expectPlaced(texts, {{u"a", c.x, c.firstBaseline}, {u"b", c.x, c.secondBaseline}}, c.name);
  }
}

TEST(TextLayout, BulletLooksAndNumbering) {
  TextParagraph p = para({run(u"第一"), run(u"x")});
  p.runs[0].colour = 0xFF112233;
  p.runs[0].latin = u"Latin";
  p.runs[0].eastAsian = u"EastAsian";
  p.marginLeft = 342900;
  p.indent = -342900;
  p.bullet = numberBullet("ea1ChsPeriod");
  p.bullet.sizeScale = 1.5;
  TextParagraph styled = p;
  styled.bullet = characterBullet(u"§");
  styled.bullet.font = u"Wingdings";
  styled.bullet.sizePoints = 14;
  styled.bullet.colour = 0xFFFF0000;
  TextParagraph empty = p;
  empty.runs.clear();
  // The empty paragraph shows no bullet and does not restart the count, so the paragraph after it
  // takes the third number.
  const std::vector<DrawTextRun> items = layout(body({p, p, empty, p, styled}));
  std::vector<DrawTextRun> bullets;
  for (const DrawTextRun& item : items) {
    // With a hanging indent of the whole margin, bullets start at x = 0 and the text at 27 pt, so
    // x alone picks out the bullets.
    if (item.origin.x == 0) bullets.push_back(item);
  }
  ASSERT_EQ(bullets.size(), 4u);  // the empty paragraph shows none
  EXPECT_EQ(bullets[0].text, u"一、");
  EXPECT_EQ(bullets[1].text, u"二、");
  EXPECT_EQ(bullets[2].text, u"三、");
  // A number bullet takes the first run's colour and its East Asian face, since that run is CJK,
  // and 1.5 times its 10 pt; the styled bullet's own font, size and colour override the run's.
  EXPECT_EQ(bullets[0].font.family, u"EastAsian");
  EXPECT_DOUBLE_EQ(bullets[0].font.size, 15);
  EXPECT_EQ(bullets[0].colour, 0xFF112233u);
  EXPECT_EQ(bullets[3].text, u"§");
  EXPECT_EQ(bullets[3].font.family, u"Wingdings");
  EXPECT_DOUBLE_EQ(bullets[3].font.size, 14);
  EXPECT_EQ(bullets[3].colour, 0xFFFF0000u);
}

TEST(TextLayout, RunLooks) {
  TextRun plain = run(u"PPT 演示");
  plain.latin = u"Latin";
  plain.eastAsian = u"EastAsian";
  plain.bold = true;
  plain.underline = true;
  plain.colour = 0xFF0000FF;
  plain.highlight = 0xFFFFFF00;
  TextRun spaced = run(u"ab");
  spaced.spacing = 2;
  TextRun super = run(u"2");
  super.baseline = 0.3;
  TextRun sub = run(u"x");
  sub.baseline = -0.25;
  const std::vector<DrawTextRun> items = layout(body({para({plain, spaced, super, sub})}), {0, 0, 500 * kPt, 50 * kPt});
  // "PPT " is 3 * 5 + 2.5 = 17.5 pt and the two CJK characters 20, so "ab" starts at 37.5; 2 pt
  // after each of its letters makes it 14 wide, to 51.5. The superscript is 20/3 pt, raised 0.3 *
  // 10 = 3 pt to a baseline of 5; the subscript is lowered 2.5 pt to 10.5 and starts after the
  // 10/3 pt digit.
  expectPlaced(items, {{u"PPT ", 0, 8}, {u"演示", 17.5, 8}, {u"ab", 37.5, 8}, {u"2", 51.5, 5}, {u"x", 51.5 + 10.0 / 3, 10.5}},
               "run looks");
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].font.family, u"Latin");
  EXPECT_EQ(items[1].font.family, u"EastAsian");
  EXPECT_TRUE(items[1].font.bold && items[1].underline);
  EXPECT_EQ(items[1].colour, 0xFF0000FFu);
  EXPECT_EQ(items[1].highlight, 0xFFFFFF00u);
  EXPECT_DOUBLE_EQ(items[1].width, 20 * kPt);
  EXPECT_DOUBLE_EQ(items[2].width, 14 * kPt);  // 2 pt after each letter
  EXPECT_NEAR(items[3].font.size, 20.0 / 3, 1e-9);
}

TEST(TextLayout, MeasuresEachPieceOnce) {
  TextRun mixed = run(u"PPT 演示 and more words that wrap over several lines");
  mixed.eastAsian = u"EastAsian";
  TextParagraph p = para({mixed, run(u"tail")});
  p.bullet = characterBullet(u"•");
  TextBody b = body({p});
  b.anchorCenter = true;  // lays out twice, measures once
  show_test::FixedMeasurer measurer;
  std::vector<DisplayItem> items;
  layoutText(b, {0, 0, 60 * kPt, 50 * kPt}, {}, measurer, items);
  // Centring the block lays the text out twice, so a layout that measures per pass or per line
  // would push the count above 5.
  EXPECT_EQ(measurer.advancesCalls, 5);  // "PPT ", "演示 ", "and more...", "tail", the bullet
}

TEST(TextLayout, VerticalAndRotatedText) {
  // Box 200 x 100 pt at the origin, centre (100, 50), insets 1, 2, 3, 4 pt (left, top, right,
  // bottom) on the shape's sides; the first baseline starts 8 pt into the frame.
  const struct {
    const char* name;
    TextVertical vertical;
    double rotation;
    Point expectedOnSlide;  // points
  } cases[] = {
      {"horizontal", TextVertical::kHorizontal, 0, {1, 2 + 8}},
      {"vert: the frame's top faces right", TextVertical::kVertical, 0, {200 - 3 - 8, 2}},
      {"eaVert as vert", TextVertical::kEastAsianVertical, 0, {200 - 3 - 8, 2}},
      {"vert270: the frame's top faces left", TextVertical::kVertical270, 0, {1 + 8, 100 - 4}},
      {"rotated half a turn", TextVertical::kHorizontal, 180, {200 - 1, 100 - 2 - 8}},
  };
  for (const auto& c : cases) {
    TextBody b = body({para({run(u"a")})});
    b.insetLeft = 1 * kPt, b.insetTop = 2 * kPt, b.insetRight = 3 * kPt, b.insetBottom = 4 * kPt;
    b.vertical = c.vertical;
    b.rotation = c.rotation;
    const std::vector<DrawTextRun> items = layout(b, {0, 0, 200 * kPt, 100 * kPt});
    ASSERT_EQ(items.size(), 1u) << c.name;
    const Transform& t = items[0].transform;
    const Point p = items[0].origin;
    // Applies the item's affine transform (a c e over b d f) to its origin to get the point on the
    // slide.
    EXPECT_NEAR((t.a * p.x + t.c * p.y + t.e) / kPt, c.expectedOnSlide.x, 1e-6) << c.name;
    EXPECT_NEAR((t.b * p.x + t.d * p.y + t.f) / kPt, c.expectedOnSlide.y, 1e-6) << c.name;
  }
}

TEST(TextLayout, VerticalTextWrapsAtTheBoxHeight) {
  // 25 letters are 125 pt: one line across a 200 pt wide box, two down its 100 pt height.
  TextBody b = body({para({run(std::u16string(25, u'a'))})});
  // 125 pt of letters fit the 200 pt width on one line; set vertically, lines run down the 100 pt
  // height and wrap into two.
  EXPECT_EQ(layout(b, {0, 0, 200 * kPt, 100 * kPt}).size(), 1u);
  b.vertical = TextVertical::kVertical;
  EXPECT_EQ(layout(b, {0, 0, 200 * kPt, 100 * kPt}).size(), 2u);
}

TEST(TextLayout, ShapeTransformAndUpright) {
  const Transform shape{0, 1, -1, 0, 300 * kPt, 0};  // a quarter turn, moved right
  TextBody b = body({para({run(u"a")})});
  const std::vector<DrawTextRun> turned = layout(b, {0, 0, 200 * kPt, 100 * kPt}, shape);
  // The text's transform follows the shape's quarter turn and move; with upright set its rotation
  // part stays the identity.
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_NEAR(turned[0].transform.b, 1, 1e-12);
  EXPECT_NEAR(turned[0].transform.e, 300 * kPt, 1e-6);
  b.upright = true;
  const std::vector<DrawTextRun> upright = layout(b, {0, 0, 200 * kPt, 100 * kPt}, shape);
  ASSERT_EQ(upright.size(), 1u);
  EXPECT_NEAR(upright[0].transform.a, 1, 1e-12);
  EXPECT_NEAR(upright[0].transform.b, 0, 1e-12);
}

TEST(TextLayout, Columns) {
  std::vector<TextParagraph> five(5, para({run(u"ab")}));
  TextBody b = body(five);
  b.columns = 2;
  b.columnSpacing = 10 * kPt;
  // A 100 pt box with 10 pt between columns gives two 45 pt columns, the second starting at 55; 30
  // pt holds three lines, so five paragraphs split three and two.
  expectPlaced(layout(b, {0, 0, 100 * kPt, 30 * kPt}),
               {{u"ab", 0, 8}, {u"ab", 0, 18}, {u"ab", 0, 28}, {u"ab", 55, 8}, {u"ab", 55, 18}}, "two columns");
}

TEST(TextLayout, MeasureTextHeight) {
  TextBody insets = body({para({run(u"aaaa bbbb cccc")})});
  insets.insetTop = 3 * kPt;
  insets.insetBottom = 4 * kPt;
  insets.insetLeft = insets.insetRight = 5 * kPt;
  TextBody columns = body(std::vector<TextParagraph>(5, para({run(u"ab")})));
  columns.columns = 2;
  TextBody empty = body({para({})});
  empty.paragraphs[0].endSize = 24;
  TextBody spaced = body({para({run(u"a")})});
  spaced.paragraphs[0].spaceBeforePoints = 5;
  spaced.paragraphs[0].spaceAfterPoints = 7;
  TextBody scaled = insets;
  scaled.autofit = TextAutofit::kNormal;
  scaled.fontScale = 0.5;
  const struct {
    const char* name;
    const TextBody* body;
    double boxWidth, expected;  // points
  } cases[] = {
      {"one line", &insets, 200, 3 + 10 + 4},
      {"two lines", &insets, 55, 3 + 20 + 4},
      {"three lines", &insets, 30, 3 + 30 + 4},
      {"autofit's scale: one line at half size", &scaled, 55, 3 + 5 + 4},
      {"balanced columns", &columns, 100, 30},
      {"empty paragraph takes its end size", &empty, 100, 24},
      {"space after counts, space before the first line does not", &spaced, 100, 17},
  };
  for (const auto& c : cases) {
    // A fresh measurer per case, so no measurements are shared between bodies.
    show_test::FixedMeasurer measurer;
    EXPECT_NEAR(measureTextHeight(*c.body, c.boxWidth * kPt, measurer) / kPt, c.expected, 0.01) << c.name;
  }
}

}  // namespace
}  // namespace show
