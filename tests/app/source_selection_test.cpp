// Extension, folder and default output of a chosen source, the module hint and the drop rules.
#include "app/source_selection.h"

#include <gtest/gtest.h>

#include "core/gbk_samples.h"
#include "core/pack/pack_options.h"

namespace {

TEST(SourceSelection, FolderAndDefaultOutput) {
  struct Case {
    std::string path, folder, output;
  };
  const Case cases[] = {
      {"D:\\slides\\talk.ppt", "D:\\slides", "D:\\slides.exe"},
      {"D:\\slides\\talk.pptx", "D:\\slides", "D:\\slides.exe"},
      {"E:\\talk.pptx", "E:", "E:\\Tervalo输出文件.exe"},
      {"D:\\talk.ppt", "D:", "D:\\Tervalo输出文件.exe"},
      // Names that the length arithmetic of the extension would cut wrongly.
      {"D:\\slides\\notes.txt", "D:\\slides", "D:\\slides.exe"},
      {"D:\\slides\\talk.ppt old", "D:\\slides", "D:\\slides.exe"},
      {"D:\\slides\\talk", "D:\\slides", "D:\\slides.exe"},
      {"D:\\ver1.2\\talk", "D:\\ver1.2", "D:\\ver1.2.exe"},
      // A folder whose name ends in a character with trail byte 0x5C keeps that character whole.
      {"D:\\" + kJou + "\\talk.pptx", "D:\\" + kJou, "D:\\" + kJou + ".exe"},
      {"D:\\x\\" + kMakoto + "\\" + kJou + ".ppt", "D:\\x\\" + kMakoto, "D:\\x\\" + kMakoto + ".exe"},
      // In the root, a trail byte 0x5C is no backslash: the fixed name follows.
      {"D:" + kJou + ".ppt", "", "\\Tervalo输出文件.exe"},
      {"D:\\演示文稿\\第一课.pptx", "D:\\演示文稿", "D:\\演示文稿.exe"},
  };
  for (const Case& c : cases) {
    // The folder is everything before the last backslash, so a file at a drive's root gives a bare
    // drive such as "E:".
    std::string folder = sourceFolderOf(c.path);
    EXPECT_EQ(folder, c.folder) << c.path;
    // The default output adds ".exe" to the folder, but for a bare drive it puts the fixed output
    // name in the drive's root.
    EXPECT_EQ(defaultOutputPath(folder), c.output) << c.path;
  }
  // A folder with no backslash after the drive counts as a root, so the fixed name goes inside it
  // rather than ".exe" being added.
  EXPECT_EQ(defaultOutputPath("D:" + kJou), "D:" + kJou + "\\Tervalo输出文件.exe");
}

TEST(SourceSelection, ModuleFileAndHint) {
  // The ppt kind maps to bf3.sj and the pptx kind to bf10.sj, joined to the folder with one
  // backslash.
  EXPECT_EQ(moduleFilePath("C:\\Program Files\\Tervalo", kModuleKindPpt), "C:\\Program Files\\Tervalo\\bf3.sj");
  EXPECT_EQ(moduleFilePath("C:\\Tervalo", kModuleKindPptx), "C:\\Tervalo\\bf10.sj");
  EXPECT_EQ(missingModuleText(kModuleKindPpt, "www.example.org"),
            "PPT打包模块不存在,如需要使用打包模块请到官网(www.example.org)下载");
  EXPECT_EQ(missingModuleText(kModuleKindPptx, "www.example.org"),
            "PPTX打包模块不存在,如需要使用打包模块请到官网(www.example.org)下载");
  // No site: the address and its brackets are left out.
  EXPECT_EQ(missingModuleText(kModuleKindPpt, ""), "PPT打包模块不存在,如需要使用打包模块请到官网下载");
}

TEST(SourceSelection, DropRules) {
  struct Case {
    std::string paths;
    bool running;
    DropVerdict verdict;
    int kind;
  };
  // Extensions match without regard to case, and a list holding a line break, even after a single
  // path, is refused as the wrong file.
  const Case cases[] = {
      {"E:\\talk.pptx", false, DropVerdict::kAccept, kModuleKindPptx},
      {"D:\\slides\\Talk.PPTX", false, DropVerdict::kAccept, kModuleKindPptx},
      {"D:\\slides\\talk.ppt", false, DropVerdict::kAccept, kModuleKindPpt},
      {"D:\\notes.txt", false, DropVerdict::kWrongFile, 0},
      {"D:\\slides", false, DropVerdict::kWrongFile, 0},
      {"D:\\a.ppt\r\nD:\\b.ppt\r\n", false, DropVerdict::kWrongFile, 0},
      {"D:\\a.pptx\r\n", false, DropVerdict::kWrongFile, 0},
      {"D:\\slides\\talk.ppt", true, DropVerdict::kPacking, 0},
      {"D:\\notes.txt", true, DropVerdict::kPacking, 0},
  };
  // Kind is set only on accept; while a run is going every drop is kPacking whatever it names.
  for (const Case& c : cases) {
    DropDecision d = judgeDrop(c.paths, c.running);
    EXPECT_EQ(d.verdict, c.verdict) << c.paths << " running " << c.running;
    EXPECT_EQ(d.kind, c.kind) << c.paths << " running " << c.running;
  }
}

TEST(SourceSelection, SavedNameGetsExeOnlyWithoutExtension) {
  struct Case {
    std::string chosen, path;
  };
  const Case cases[] = {
      {"D:\\out\\talk", "D:\\out\\talk.exe"},
      {"D:\\out\\talk.exe", "D:\\out\\talk.exe"},
      {"D:\\out\\talk.EXE", "D:\\out\\talk.EXE"},
      {"D:\\out\\talk.bin", "D:\\out\\talk.bin"},
      {"D:\\v1.2\\talk", "D:\\v1.2\\talk.exe"},
      {"D:\\out\\" + kJou, "D:\\out\\" + kJou + ".exe"},
  };
  // ".exe" is added only when the last name has no extension: a dot in a folder name does not
  // count, and an existing extension keeps its case.
  for (const Case& c : cases) EXPECT_EQ(withExeExtension(c.chosen), c.path) << c.chosen;
}

}  // namespace
