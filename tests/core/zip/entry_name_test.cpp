// Which stored names may be extracted: plain relative paths, walked by whole GBK characters.
#include "core/zip/entry_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
  std::string name;
  std::string problem;  // empty: the name is a plain relative path
};

TEST(EntryName, PlainRelativePathsPass) {
  const NameCase cases[] = {
      {"a.ppt", ""},
      {"img/x.png", ""},
      {"img/", ""},                      // a folder entry
      {"课件/乗/誠.pptx", ""},
      {"a\\b.txt", ""},                  // a backslash separates like a slash
      {"\x81\x5C..", ""},                // 乗 then two dots: the trail byte 0x5C is no separator
      {"\x81\x5C\\..x", ""},             // "..x" is a name, not the parent
      {".hidden", ""},
      {"a..b", ""},
      {"console.txt", ""},               // only whole device names are refused
      {"com10", ""},
      {std::string(259, 'a'), ""},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(zip::entryNameProblem(c.name), "") << c.name;
    EXPECT_TRUE(zip::isPlainRelativeName(c.name)) << c.name;
  }
}

TEST(EntryName, NamesThatLeaveTheFolderOrBreakAreRefused) {
  const NameCase cases[] = {
      {"", "an empty name"},
      {std::string(260, 'a'), "longer than 259 bytes"},
      {"/etc/passwd", "starts with a separator"},
      {"\\Windows\\win.ini", "starts with a separator"},
      {"\\\\server\\share\\x", "starts with a separator"},
      {"C:x.txt", "a drive letter"},
      {"c:\\x.txt", "a drive letter"},
      {"a.txt:stream", "a colon"},
      {"..", "a \"..\" part"},
      {"../x", "a \"..\" part"},
      {"..\\x", "a \"..\" part"},
      {"a/../../x", "a \"..\" part"},
      {"a\\..", "a \"..\" part"},
      {"a/..\\x", "a \"..\" part"},
      {"\x81\x5C\\..\\x", "a \"..\" part"},    // 乗, then a real backslash and ".."
      {"./x", "a part of only dots or blanks"},
      {"a/.../x", "a part of only dots or blanks"},
      {".. /x", "a part of only dots or blanks"},  // Windows trims the blank and finds ".."
      {"a//b", "an empty part (two separators together)"},
      {"con", "a device name of Windows"},
      {"sub/NUL.txt", "a device name of Windows"},
      {"Com1 .log", "a device name of Windows"},
      {"lpt9", "a device name of Windows"},
      {std::string("a\0b", 3), "a control character"},
      {"a\nb", "a control character"},
      {"a\x7F", "a control character"},
      {"a\x81", "not GBK text (a lead byte without its trail byte)"},
      // A lead byte before "/" is no character: code page 936 would keep the "/" and with it the "..".
      {"\x81/../x", "not GBK text (a lead byte without its trail byte)"},
      {"\x81\x30", "not GBK text (a lead byte without its trail byte)"},
      {"\x81\xFF", "not GBK text (a lead byte without its trail byte)"},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(zip::entryNameProblem(c.name), c.problem) << c.name;
    EXPECT_FALSE(zip::isPlainRelativeName(c.name)) << c.name;
  }
}

}  // namespace
