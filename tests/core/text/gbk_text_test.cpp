// Whole-character walking, the path rules and the text-to-number conversion.
#include "core/text/gbk_text.h"

#include <gtest/gtest.h>

#include "core/gbk_samples.h"

namespace {

// fileNameOf takes what follows the last backslash and folderOf what precedes it, without that
// backslash; with no backslash the folder is empty, and a path ending in one has an empty file
// name. The sample characters beside the separators must stay whole.
TEST(GbkText, FileNameAndFolderStepOverTrailBytes) {
  struct Case {
    std::string path, fileName, folder;
  };
  const Case cases[] = {
      {"D:\\演示\\课件.ppt", "课件.ppt", "D:\\演示"},
      {"a.ppt", "a.ppt", ""},
      {"D:\\slides\\", "", "D:\\slides"},
      {"D:\\" + kJou + ".ppt", kJou + ".ppt", "D:"},
      {"C:\\" + kMakoto + "\\x" + kJou, "x" + kJou, "C:\\" + kMakoto},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gbk::fileNameOf(c.path), c.fileName) << c.path;
    EXPECT_EQ(gbk::folderOf(c.path), c.folder) << c.path;
  }
}

// The edges of the lead and trail ranges; 0x7F and 0xFF are neither.
TEST(GbkText, LeadAndTrailBytes) {
  struct Case {
    unsigned char byte;
    bool lead, trail;
  };
  // Lead bytes are 0x81 to 0xFE; trail bytes are 0x40 to 0x7E and 0x80 to 0xFE, so 0x5C, the
  // backslash, can be a trail byte.
  const Case cases[] = {
      {0x20, false, false}, {0x3F, false, false}, {0x40, false, true}, {0x5C, false, true},
      {0x7E, false, true},  {0x7F, false, false}, {0x80, false, true}, {0x81, true, true},
      {0xFE, true, true},   {0xFF, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gbk::isLeadByte(c.byte), c.lead) << int(c.byte);
    EXPECT_EQ(gbk::isTrailByte(c.byte), c.trail) << int(c.byte);
  }
}

// asciiLower changes only single-byte letters; withTrailingBackslash adds one only when it is
// missing, and turns an empty path into a lone backslash.
TEST(GbkText, ReplaceLowerAndTrailingBackslash) {
  EXPECT_EQ(gbk::replaceChar("img\\" + kJou + "\\A.PNG", '\\', '/'), "img/" + kJou + "/A.PNG");
  EXPECT_EQ(gbk::asciiLower("X.ZIP" + kMakoto), "x.zip" + kMakoto);
  // 0xC1 0x41 is one character whose trail byte looks like 'A'.
  EXPECT_EQ(gbk::asciiLower("\xC1\x41"), "\xC1\x41");
  EXPECT_EQ(gbk::withTrailingBackslash("C:\\Temp"), "C:\\Temp\\");
  EXPECT_EQ(gbk::withTrailingBackslash("C:\\Temp\\"), "C:\\Temp\\");
  EXPECT_EQ(gbk::withTrailingBackslash("C:\\" + kJou), "C:\\" + kJou + "\\");
  EXPECT_EQ(gbk::withTrailingBackslash(""), "\\");
}

TEST(GbkText, TextToNumber) {
  struct Case {
    std::string text;
    double value;
  };
  // Reading stops at the first character that cannot continue the number: "3x" gives 3, "0x10"
  // gives 0, and "2e" gives 2 as the bare exponent is dropped. Full-width digits, sign and point
  // count like ASCII ones; a leading space, a tab or the A1 A1 pair is skipped; and text with no
  // number, "inf" included, gives 0.
  const Case cases[] = {
      {"1", 1},      {"007", 7},      {"0", 0},      {"", 0},         {"abc", 0},
      {"１", 1},     {"１２", 12},    {"1.5", 1.5},  {" 2", 2},       {"\xA1\xA1" "3", 3},
      {"-4", -4},    {"+5", 5},       {"2e1", 20},   {"2e", 2},       {"3x", 3},
      {".5", 0.5},   {"1.", 1},       {"-", 0},      {"0x10", 0},     {"０．９９", 0.99},
      {"－１", -1},  {"inf", 0},      {"1e+2", 100}, {"\t7", 7},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(gbk::textToNumber(c.text), c.value) << "'" << c.text << "'";
}

TEST(GbkText, ConversionsRefuseWhatTheyCannotHold) {
  std::string utf8, back;
  // Narrow literals are GBK in the built program, so the round trip must give back the same bytes.
  ASSERT_TRUE(gbk::gbkToUtf8("课件.ppt", utf8));
  EXPECT_EQ(utf8, "\xE8\xAF\xBE\xE4\xBB\xB6.ppt");
  ASSERT_TRUE(gbk::utf8ToGbk(utf8, back));
  EXPECT_EQ(back, "课件.ppt");
  std::string untouched = "keep";
  EXPECT_FALSE(gbk::utf8ToGbk("\xF0\x9F\x98\x80", untouched));  // an emoji has no GBK form
  EXPECT_FALSE(gbk::utf8ToGbk("\xFF", untouched));              // not UTF-8 at all
  EXPECT_FALSE(gbk::gbkToUtf8("\x81", untouched));              // a lone lead byte
  // Each failed conversion returns false and leaves its output as it was.
  EXPECT_EQ(untouched, "keep");
}

}  // namespace
