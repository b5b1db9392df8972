// The dropped-files text: one path alone, several each followed by CR LF.
#include "ui/dropped_files.h"

#include <gtest/gtest.h>

namespace {

TEST(DroppedFiles, OnePathAloneAndSeveralEachFollowedByCrLf) {
  struct Case {
    std::vector<std::string> paths;
    std::string expected;
  };
  const Case cases[] = {
      {{"D:\\slides\\talk.ppt"}, "D:\\slides\\talk.ppt"},
      {{"Z:\\课件 2024\\第 二 课.pptx"}, "Z:\\课件 2024\\第 二 课.pptx"},
      {{"D:\\a.ppt", "D:\\b.pptx"}, "D:\\a.ppt\r\nD:\\b.pptx\r\n"},
      {{"D:\\a.ppt", "D:\\b.pptx", "D:\\c.txt"}, "D:\\a.ppt\r\nD:\\b.pptx\r\nD:\\c.txt\r\n"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::droppedFilesText(c.paths), c.expected) << c.paths.size() << " paths";
  }
}

}  // namespace
