// Faces per character: scripts by block, the fallback to latin, and runs split by face.
#include "show/text/script_font.h"

#include <gtest/gtest.h>

namespace show {
namespace {

// The script is decided per UTF-16 unit. Cyrillic counts as latin, while spaces, curly quotes and
// dashes are neutral. Fullwidth forms, CJK punctuation, kana, hangul and circled numbers are East
// Asian, and Hebrew, Arabic and Thai are complex. A high surrogate carries the pair's script (East
// Asian for D840, latin for D83D), while a low surrogate is neutral.
TEST(TextScriptFont, ScriptOfUnit) {
  const struct {
    char16_t unit;
    Script expected;
  } cases[] = {
      {u'A', Script::kLatin},        {u'é', Script::kLatin},       {u'Ж', Script::kLatin},
      {u' ', Script::kNeutral},      {u'“', Script::kNeutral},     {u'—', Script::kNeutral},
      {u'中', Script::kEastAsian},   {u'，', Script::kEastAsian},  {u'。', Script::kEastAsian},
      {u'「', Script::kEastAsian},   {u'あ', Script::kEastAsian},  {u'カ', Script::kEastAsian},
      {u'한', Script::kEastAsian},   {u'Ａ', Script::kEastAsian},  {u'１', Script::kEastAsian},
      {u'\u3400', Script::kEastAsian}, {u'\xD840', Script::kEastAsian},  // extension A; plane 2
      {u'\xD83D', Script::kLatin},   {u'\xDE00', Script::kNeutral},  // an emoji's pair
      {u'א', Script::kComplex},      {u'ع', Script::kComplex},     {u'ก', Script::kComplex},
      {u'\xFEFC', Script::kComplex},   {u'①', Script::kEastAsian},   {u'❶', Script::kEastAsian},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scriptOf(c.unit), c.expected) << "unit U+" << std::hex << static_cast<int>(c.unit);
  }
}

// faceFor returns the run's face for the script when that face is set, otherwise the latin face,
// otherwise an empty string.
TEST(TextScriptFont, FaceFallsBackToLatinThenEmpty) {
  TextRun full;
  full.latin = u"Latin";
  full.eastAsian = u"EA";
  full.complex = u"CS";
  TextRun latinOnly;
  latinOnly.latin = u"Latin";
  const TextRun none;
  const struct {
    const TextRun* run;
    Script script;
    std::u16string expected;
  } cases[] = {
      {&full, Script::kLatin, u"Latin"},        {&full, Script::kEastAsian, u"EA"},
      {&full, Script::kComplex, u"CS"},         {&latinOnly, Script::kEastAsian, u"Latin"},
      {&latinOnly, Script::kComplex, u"Latin"}, {&none, Script::kEastAsian, u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(faceFor(*c.run, c.script), c.expected) << "script " << static_cast<int>(c.script);
  }
}

// Pieces are half-open unit ranges, each with the face it resolves to. A plane-2 pair stays in one
// piece with the ideograph after it. Text of only spaces takes the latin face, and an empty text
// gives no pieces.
TEST(TextScriptFont, RunSplitsByFace) {
  struct Piece {
    std::u16string text;
    std::u16string family;
  };
  const struct {
    std::u16string text;
    std::vector<Piece> expected;
  } cases[] = {
      {u"Hello", {{u"Hello", u"L"}}},
      {u"中文，好", {{u"中文，好", u"E"}}},
      {u"PPT 演示文稿", {{u"PPT ", u"L"}, {u"演示文稿", u"E"}}},
      // Quotes and spaces stay with the Chinese before them; leading ones take what follows.
      {u"他说“好” ok", {{u"他说“好” ", u"E"}, {u"ok", u"L"}}},
      {u"“引号”", {{u"“引号”", u"E"}}},
      {u"abc שלום", {{u"abc ", u"L"}, {u"שלום", u"C"}}},
      {u"\xD840\xDC0B字", {{u"\xD840\xDC0B字", u"E"}}},
      {u"   ", {{u"   ", u"L"}}},
      {u"", {}},
  };
  for (const auto& c : cases) {
    // Three distinct faces make every change of script show up as a new piece.
    TextRun run;
    run.text = c.text;
    run.latin = u"L";
    run.eastAsian = u"E";
    run.complex = u"C";
    const std::vector<FacePiece> pieces = splitByFace(run);
    ASSERT_EQ(pieces.size(), c.expected.size()) << "text " << ::testing::PrintToString(c.text);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(c.text.substr(pieces[i].begin, pieces[i].end - pieces[i].begin), c.expected[i].text)
          << "text " << ::testing::PrintToString(c.text) << " piece " << i;
      EXPECT_EQ(pieces[i].family, c.expected[i].family)
          << "text " << ::testing::PrintToString(c.text) << " piece " << i;
    }
  }
}

// Without an East-Asian face, Chinese stays in the same piece as the latin text.
TEST(TextScriptFont, MissingFacesDoNotSplit) {
  TextRun run;
  run.text = u"PPT 演示";
  run.latin = u"L";
  // With no East-Asian face set, Chinese resolves to the latin face too, so one piece covers the
  // whole text: splitting follows the resolved face, not the script.
  const std::vector<FacePiece> pieces = splitByFace(run);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].end, run.text.size());
  EXPECT_EQ(pieces[0].family, u"L");
}

}  // namespace
}  // namespace show
