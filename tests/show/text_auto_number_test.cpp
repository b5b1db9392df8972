// Auto-number texts per scheme, and which number each paragraph of a body shows.
#include "show/text/auto_number.h"

#include <gtest/gtest.h>

namespace show {
namespace {

// The edge rows: roman numbering falls back to plain digits at 4000; alphabetic numbering repeats
// the letter past 26 (27 is "aa", 28 "BB"); circled numbers fall back to plain digits at 51; an
// unknown scheme is written like arabicPeriod; and 0 is written as 1. The ea1Chs rows cover tens,
// hundreds and thousands, an empty middle digit (105, 1001) and a trailing zero (110).
TEST(TextAutoNumber, TextPerScheme) {
  const struct {
    const char* scheme;
    int n;
    std::u16string expected;
  } cases[] = {
      {"arabicPeriod", 1, u"1."},          {"arabicPeriod", 12, u"12."},
      {"arabicParenR", 3, u"3)"},          {"arabicParenBoth", 3, u"(3)"},
      {"arabicPlain", 10, u"10"},          {"arabicDbPeriod", 2, u"２．"},
      {"romanUcPeriod", 4, u"IV."},        {"romanLcPeriod", 9, u"ix."},
      {"romanUcPeriod", 1994, u"MCMXCIV."}, {"romanLcParenBoth", 3, u"(iii)"},
      {"romanUcPeriod", 4000, u"4000."},   {"alphaUcPeriod", 1, u"A."},
      {"alphaLcPeriod", 26, u"z."},        {"alphaLcPeriod", 27, u"aa."},
      {"alphaUcParenR", 28, u"BB)"},       {"alphaLcParenR", 2, u"b)"},
      {"alphaLcParenBoth", 5, u"(e)"},     {"circleNumDbPlain", 1, u"①"},
      {"circleNumDbPlain", 20, u"⑳"},     {"circleNumDbPlain", 21, u"㉑"},
      {"circleNumDbPlain", 50, u"㊿"},     {"circleNumDbPlain", 51, u"51"},
      {"circleNumWdBlackPlain", 3, u"❸"}, {"circleNumWdBlackPlain", 11, u"⓫"},
      {"ea1ChsPeriod", 1, u"一、"},        {"ea1ChsPeriod", 10, u"十、"},
      {"ea1ChsPeriod", 11, u"十一、"},     {"ea1ChsPeriod", 20, u"二十、"},
      {"ea1ChsPeriod", 99, u"九十九、"},   {"ea1ChsPeriod", 105, u"一百零五、"},
      {"ea1ChsPeriod", 110, u"一百一十、"}, {"ea1ChsPeriod", 1001, u"一千零一、"},
      {"ea1ChsPlain", 3, u"三"},           {"ea1JpnChsDbPeriod", 2, u"二．"},
      {"noSuchScheme", 2, u"2."},          {"arabicPeriod", 0, u"1."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(autoNumberText(c.scheme, c.n), c.expected) << c.scheme << " " << c.n;
  }
}

// A one-run paragraph with text "x" at the given level; a null scheme leaves the default bullet,
// so the paragraph is unnumbered unless the caller sets one.
TextParagraph numbered(int level, const char* scheme, int startAt = 1) {
  TextParagraph p;
  p.level = level;
  p.runs.push_back({});
  p.runs.back().text = u"x";
  if (scheme != nullptr) {
    p.bullet.kind = Bullet::Kind::kNumber;
    p.bullet.scheme = scheme;
    p.bullet.startAt = startAt;
  }
  return p;
}

TEST(TextAutoNumber, NumbersAcrossParagraphs) {
  // Numbered but with no runs, to check that an empty paragraph neither takes a number nor breaks
  // the count.
  TextParagraph empty = numbered(0, "arabicPeriod");
  empty.runs.clear();
  TextParagraph character = numbered(0, nullptr);
  character.bullet.kind = Bullet::Kind::kCharacter;
  character.bullet.character = u"•";
  const struct {
    const char* name;
    std::vector<TextParagraph> paragraphs;
    // One entry per paragraph; 0 marks a paragraph that shows no number.
    std::vector<int> expected;
  } cases[] = {
      {"consecutive", {numbered(0, "arabicPeriod"), numbered(0, "arabicPeriod"), numbered(0, "arabicPeriod")}, {1, 2, 3}},
      {"startAt", {numbered(0, "alphaUcPeriod", 5), numbered(0, "alphaUcPeriod", 5)}, {5, 6}},
      {"deeper level in between continues",
       {numbered(0, "arabicPeriod"), numbered(1, "alphaLcPeriod"), numbered(1, "alphaLcPeriod"), numbered(0, "arabicPeriod")},
       {1, 1, 2, 2}},
      {"shallower level restarts the deeper one",
       {numbered(1, "arabicPeriod"), numbered(1, "arabicPeriod"), numbered(0, "arabicPeriod"), numbered(1, "arabicPeriod")},
       {1, 2, 1, 1}},
      {"another scheme restarts", {numbered(0, "arabicPeriod"), numbered(0, "romanUcPeriod"), numbered(0, "arabicPeriod")}, {1, 1, 1}},
      {"unnumbered paragraph restarts", {numbered(0, "arabicPeriod"), character, numbered(0, "arabicPeriod")}, {1, 0, 1}},
      {"empty paragraph neither counts nor restarts", {numbered(0, "arabicPeriod"), empty, numbered(0, "arabicPeriod")}, {1, 0, 2}},
      {"level out of range is clamped", {numbered(12, "arabicPeriod"), numbered(8, "arabicPeriod")}, {1, 2}},
  };
  // Levels 12 and 8 expect 1 and 2, so both are clamped to the same level and counted as one list.
  for (const auto& c : cases) {
    EXPECT_EQ(paragraphNumbers(c.paragraphs), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace show
