// Greedy line breaking against fixed metrics: widths in ems of a 1 pt font.
#include "show/text/line_breaker.h"

#include <gtest/gtest.h>

#include "fixed_measurer.h"

namespace show {
namespace {

constexpr double kEm = 12700;  // one em of a 1 pt font, EMU

// Holds the breaker's spans and, index for index, the text each span draws.
struct Broken {
  std::vector<std::u16string> lines;  // what each line draws
  std::vector<LineSpan> spans;
};

// Turns the measurer's per-unit advances, given in points for a 1 pt size, into EMU, takes its
// break chances, and breaks the text at widthEms. The options are the first line's start, later
// lines' start, the width, and whether to wrap; both starts are zero here.
Broken breakText(const std::u16string& text, double widthEms, bool wrap = true) {
  show_test::FixedMeasurer measurer;
  std::vector<double> advances;
  for (double points : measurer.advances({u"", 1}, text)) advances.push_back(points * kEm);
  Broken out;
  out.spans = breakLines(text, advances, measurer.breaksAfter(text), {0, 0, widthEms * kEm, wrap});
  // Each drawn line stops at contentEnd, so spaces hanging past the width and a closing line break
  // are left out of lines while staying inside the span.
  for (const LineSpan& s : out.spans) out.lines.push_back(text.substr(s.begin, s.contentEnd - s.begin));
  return out;
}

// Wrapping stays on in every case. The cases cover words wrapping whole, a word wider than the
// line falling back to single characters, and at least one unit per line even below one
// character's width. They also cover a line break forcing a new line, a closing break adding an
// empty line, and an empty text still giving one empty line. The rest cover Chinese punctuation
// kept off line edges and a surrogate pair never split.
TEST(TextLineBreaker, BreakPositions) {
  const struct {
    const char* name;
    std::u16string text;
    double widthEms;
    std::vector<std::u16string> expected;
  } cases[] = {
      {"words", u"aaa bbb ccc", 4, {u"aaa bbb", u"ccc"}},
      {"exact fit", u"aaa bbb", 3.25, {u"aaa bbb"}},
      {"trailing spaces hang", u"aaa    bbb", 1.5, {u"aaa", u"bbb"}},
      {"long word by character", u"abcdefgh", 2, {u"abcd", u"efgh"}},
      {"long word after a short one", u"ab abcdefgh", 2, {u"ab", u"abcd", u"efgh"}},
      {"narrower than one character", u"abc", 0.1, {u"a", u"b", u"c"}},
      {"line break", u"ab\ncd", 10, {u"ab", u"cd"}},
      {"final line break gives an empty line", u"ab\n", 10, {u"ab", u""}},
      {"spaces before a line break", u"ab  \ncd", 10, {u"ab", u"cd"}},
      {"empty", u"", 10, {u""}},
      {"Chinese: no break before closing punctuation", u"我们的，你好。", 3, {u"我们", u"的，你", u"好。"}},
      {"Chinese: no break after opening punctuation", u"我（你）", 3, {u"我", u"（你）"}},
      {"latin then Chinese", u"abc中文", 2, {u"abc", u"中文"}},
      {"surrogate pair stays whole", u"\xD840\xDC0B\xD840\xDC0B", 0.6, {u"\xD840\xDC0B", u"\xD840\xDC0B"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(breakText(c.text, c.widthEms).lines, c.expected) << c.name;
  }
}

// With wrap off, the 1 em width is ignored and only the newline splits the text.
TEST(TextLineBreaker, NoWrapBreaksOnlyAtLineBreaks) {
  EXPECT_EQ(breakText(u"aaa bbb ccc", 1, false).lines, (std::vector<std::u16string>{u"aaa bbb ccc"}));
  EXPECT_EQ(breakText(u"aaa bbb\nccc", 1, false).lines, (std::vector<std::u16string>{u"aaa bbb", u"ccc"}));
}

// The expected widths imply half an em per letter. The first line is "aaa" at 1.5 ems, with its
// three spaces up to index 6 outside the width. The second is "bbb", ending at 10 past the newline
// at 9, and is marked as ended by a break. The last line is "c" at 0.5 em.
TEST(TextLineBreaker, WidthLeavesOutTrailingSpacesAndMarksBreaks) {
  const Broken b = breakText(u"aaa   bbb\nc", 2);
  ASSERT_EQ(b.spans.size(), 3u);
  EXPECT_DOUBLE_EQ(b.spans[0].width, 1.5 * kEm);
  EXPECT_EQ(b.spans[0].end, 6u);  // the spaces belong to the first line
  EXPECT_FALSE(b.spans[0].endsWithBreak);
  EXPECT_TRUE(b.spans[1].endsWithBreak);
  EXPECT_EQ(b.spans[1].end, 10u);
  EXPECT_DOUBLE_EQ(b.spans[2].width, 0.5 * kEm);
}

TEST(TextLineBreaker, FirstAndLaterLinesStartApart) {
  // The first line starts 2 ems in (an indent), later lines at 0: "aaa" fits 4 ems only later.
  const std::u16string text = u"aaa aaa aaa";
  show_test::FixedMeasurer measurer;
  std::vector<double> advances;
  for (double points : measurer.advances({u"", 1}, text)) advances.push_back(points * kEm);
  // The options are a 2 em first-line start, 0 for later lines and a 4 em width. So the first line
  // holds only "aaa", and the second starts at index 4 and keeps the other two words.
  const auto spans = breakLines(text, advances, measurer.breaksAfter(text), {2 * kEm, 0, 4 * kEm, true});
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].contentEnd, 3u);
  EXPECT_EQ(spans[1].begin, 4u);
}

TEST(TextLineBreaker, SpacesAfterABreakChanceHangOnTheLineBefore) {
  // A platform may offer the break before the spaces; they still end the first line.
  constexpr std::u16string_view text = u"aaa   bbb";
  // Every unit, spaces included, is half an em, so with a 2 em width "aaa" (1.5 ems) fits and "aaa
  // b" (3.5 ems) would not.
  std::vector<double> advances(text.size(), 0.5 * kEm);
  // breaks[i] marks a chance after unit i. Only the chance after the last "a", before the spaces,
  // is offered, yet the first span still runs to 6 and the second begins at "bbb".
  std::vector<bool> breaks(text.size(), false);
  breaks[2] = true;
  const auto spans = breakLines(text, advances, breaks, {0, 0, 2 * kEm, true});
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].end, 6u);
  EXPECT_EQ(spans[0].contentEnd, 3u);
  EXPECT_EQ(spans[1].begin, 6u);
}

TEST(TextLineBreaker, TabsReachTheNextDefaultStop) {
  constexpr std::u16string_view text = u"a\tb\tc";
  // Left non-const because the checks below only hold once breakLines has rewritten each tab's
  // entry so that the tab reaches its stop.
  std::vector<double> advances(text.size(), 0.5 * kEm);
  const std::vector<bool> breaks(text.size(), false);
  // A start that is not a stop shows that stops are counted from the same origin as start. The
  // first tab ends at kDefaultTabEmu and the second at twice that. The width, measured from start,
  // then adds the half-em "c".
  const double start = 100000;
  // A width of 1e9 keeps everything on one line.
  const auto spans = breakLines(text, advances, breaks, {start, 0, 1e9, true});
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_DOUBLE_EQ(start + advances[0] + advances[1], kDefaultTabEmu);
  EXPECT_DOUBLE_EQ(start + advances[0] + advances[1] + advances[2] + advances[3], 2 * kDefaultTabEmu);
  EXPECT_DOUBLE_EQ(spans[0].width, 2 * kDefaultTabEmu + 0.5 * kEm - start);
}

}  // namespace
}  // namespace show
