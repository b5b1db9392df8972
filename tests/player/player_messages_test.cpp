// The message each way an extraction can end brings.
#include "player/player_messages.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerMessages, EachProblemSaysWhatTheUserCanDo) {
  EXPECT_EQ(extractionMessage({}), "");
  EXPECT_EQ(extractionMessage({ExtractProblem::kStopped, Failure{"stopped", "x", 0}}), "");
  EXPECT_EQ(extractionMessage({ExtractProblem::kDamaged, Failure{"crc", "x", 0}}), "文件已损坏，请重新下载");
  EXPECT_EQ(extractionMessage({ExtractProblem::kDiskFull, Failure{"write", "x", 0}}),
            "磁盘空间不足，无法解压演示文稿。请清理磁盘后重试。");
  // Any other write failure names the path, and the system's reason when it gave one.
  std::string text = extractionMessage({ExtractProblem::kCannotWrite, Failure{"create", "C:\\Temp\\a.pptx", 0}});
  EXPECT_EQ(text.rfind("无法在临时文件夹中解压演示文稿：\n", 0), 0u) << text;
  EXPECT_NE(text.find("a.pptx"), std::string::npos) << text;
}

}  // namespace
