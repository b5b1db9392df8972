// The message each way of making and filling the play folder can end brings.
#include "player/player_messages.h"

#include <gtest/gtest.h>

#include "core/os/system_error.h"
#include "disk_full_error.h"

namespace {

const std::string kDiskFullLead = "空间不足，无法把演示文稿解压到临时文件夹：\n";
const std::string kDiskFullAdvice = "\n请清理该文件夹所在的磁盘后重试。";

TEST(PlayerMessages, EachExtractionProblemSaysWhatTheUserCanDo) {
  const int full = diskFullErrorCode();
  struct Case {
    ExtractProblem problem;
    int systemError;
    std::string playFolder;
    std::string expected;
  };
  const Case cases[] = {
      {ExtractProblem::kNone, 0, "C:\\Temp\\TervaloPlay1", ""},
      {ExtractProblem::kStopped, 0, "C:\\Temp\\TervaloPlay1", ""},
      {ExtractProblem::kDamaged, 0, "C:\\Temp\\TervaloPlay1", "文件已损坏，请重新下载"},
      // A full disk names the temporary folder, not the play folder that is gone when the user looks.
      {ExtractProblem::kDiskFull, full, "C:\\Temp\\TervaloPlay1", kDiskFullLead + os::displayPath("C:\\Temp") + kDiskFullAdvice},
      // A folder whose last character ends in the byte of a backslash (乗 is 81 5C in GBK).
      {ExtractProblem::kDiskFull, full, "D:\\乗\\TervaloPlay22", kDiskFullLead + os::displayPath("D:\\乗") + kDiskFullAdvice},
  };
  for (const Case& c : cases) {
    const ExtractResult result{c.problem, Failure{"write", c.playFolder + "\\a.pptx", c.systemError}};
    EXPECT_EQ(extractionMessage(result, c.playFolder), c.expected) << c.playFolder;
  }
}

TEST(PlayerMessages, OtherWriteFailuresNameThePath) {
  std::string text =
      extractionMessage({ExtractProblem::kCannotWrite, Failure{"create", "C:\\Temp\\P\\a.pptx", 0}}, "C:\\Temp\\P");
  EXPECT_EQ(text.rfind("无法在临时文件夹中解压演示文稿：\n", 0), 0u) << text;
  EXPECT_NE(text.find("a.pptx"), std::string::npos) << text;
}

TEST(PlayerMessages, APlayFolderThatCannotBeMadeOnAFullDiskSaysSo) {
  std::string full = playFolderMessage(Failure{"create", "C:\\Temp\\TervaloPlay5.lock", diskFullErrorCode()}, "C:\\Temp\\");
  EXPECT_EQ(full, kDiskFullLead + os::displayPath("C:\\Temp") + kDiskFullAdvice);

  std::string other = playFolderMessage(Failure{"create", "C:\\Temp\\TervaloPlay5.lock", 0}, "C:\\Temp\\");
  EXPECT_EQ(other.rfind("无法在临时文件夹中建立播放文件夹：\n", 0), 0u) << other;
  EXPECT_NE(other.find("TervaloPlay5.lock"), std::string::npos) << other;
}

}  // namespace
