// The fixed pages' texts: whole lines joined by CR LF, the empty lines where the pages have them.
#include <gtest/gtest.h>

#include "online/page_texts.h"

namespace {

// Splits only at CR LF and always keeps the piece after the last separator, so n separators give n
// + 1 lines, e.g. "a\r\n" gives "a" and "".
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(text.substr(start, at - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

TEST(PageTexts, LinesAreJoinedByCrLfOnly) {
  struct Case {
    const char* page;
    std::string text;
    std::size_t lines;
    std::vector<std::size_t> emptyLines;  // counted from 1
  };
  const Case cases[] = {
      {"change log", page_text::changeLog(), 19, {7, 12}},
      {"help", page_text::help(), 18, {7, 13, 17}},
      {"sponsorship", page_text::sponsorship(), 1, {}},
      {"about", page_text::about(), 6, {3, 5}},
  };
  // Each page must have exactly its line count and empty lines in exactly the listed places; i + 1
  // turns the index into the 1-based numbering of emptyLines.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    std::vector<std::string> lines = linesOf(c.text);
    ASSERT_EQ(lines.size(), c.lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      bool empty = std::find(c.emptyLines.begin(), c.emptyLines.end(), i + 1) != c.emptyLines.end();
      EXPECT_EQ(lines[i].empty(), empty) << "line " << i + 1;
      // No line break hides inside a line.
      EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos) << "line " << i + 1;
    }
  }
}

// Only the first two lines are compared word for word; the test above already fixes the page at
// six lines.
TEST(PageTexts, VersionLinesOfTheAboutPage) {
  std::vector<std::string> lines = linesOf(page_text::about());
  EXPECT_EQ(lines[0], "主程序版本:1.7");
  EXPECT_EQ(lines[1], "生成文件版本:1.6");
}

// Each caption ends with the address it was given, unchanged, inside full-width parentheses.
TEST(PageTexts, LinkCaptionsWriteTheirAddressOut) {
  EXPECT_EQ(page_text::forumCaption("http://h.test/bbs"),
            "遇到问题？需要帮助？那就快点此进入Korvel工作室论坛（http://h.test/bbs）吧！");
  EXPECT_EQ(page_text::sponsorCaption("https://pay.test/d"), "赞助请点击此处（https://pay.test/d）");
  EXPECT_EQ(page_text::studioCaption("http://h.test"), "点此访问Korvel软件工作室（http://h.test）");
}

}  // namespace
