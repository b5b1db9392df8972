// The pack page: its controls as the window starts, choosing source and target, the option boxes.
#include "app/pack_page.h"

#include <gtest/gtest.h>

#include "app/button_pictures.h"
#include "app/page_fixture.h"
#include "app/source_selection.h"
#include "app/site.h"
#include "core/os/os.h"

namespace {

using ui::Kind;

// Each helper queues the scripted desktop's answer before the click that takes it, and source()
// reads back together the four values that choosing a presentation changes, so a case can compare
// them all at once.
struct PackPageTest : PageFixture, ::testing::Test {
  // kReplace lets a test write the same module name again; the pack page only checks for a module
  // by its file name in the program folder, so the placeholder bytes never matter here.
  void putModule(const char* name) {
    ASSERT_TRUE(os::writeWholeFile(program.file(name), bytesOf("module"), os::CreateMode::kReplace));
  }
  // The answer has to be queued before the click, because the click opens the dialog and uses the
  // next queued answer. An ASSERT inside this void helper ends only the helper, not the calling
  // test.
  void chooseInDialog(const std::string& path) {
    desktop.answerFileDialog(path);
    ASSERT_TRUE(ui::input::click(page().按钮_浏览文件路径));
  }
  struct Source {
    std::string path, output;
    int kind;
    std::string folder;
  };
  // The field order follows Source: the path box, the output box, globals.moduleKind and
  // globals.sourceFolder.
  Source source() {
    return {page().编辑框_文件路径.text(), page().编辑框_输出路径.text(), app.globals.moduleKind,
            app.globals.sourceFolder.get()};
  }
};

TEST_F(PackPageTest, ControlsStartInTheirPlacesWithTheirTexts) {
  struct Place {
    ui::Control control;
    Kind kind;
    int left, top, width, height;  // width 0: sized by its text
    std::string text;
  };
  PackPage& p = page();
  // Positions are compared exactly for every control. Width and height are compared exactly only
  // for fixed-size controls; a zero width marks a label whose size comes from its text.
  const Place places[] = {
      {p.标签_文件配置, Kind::kTransparentLabel, 358, 16, 0, 0, "文件配置"},
      {p.标签_文件路径, Kind::kTransparentLabel, 64, 40, 0, 0, "文件路径："},
      {p.编辑框_文件路径, Kind::kEditBox, 138, 40, 450, 25, std::string(kSourcePlaceholder)},
      {p.按钮_浏览文件路径, Kind::kPictureButton, 600, 40, 80, 24, ""},
      {p.标签_输出路径, Kind::kTransparentLabel, 64, 77, 0, 0, "输出路径："},
      {p.编辑框_输出路径, Kind::kEditBox, 138, 80, 450, 25, std::string(kOutputPlaceholder)},
      {p.按钮_浏览保存路径, Kind::kPictureButton, 600, 80, 80, 24, ""},
      {p.标签_程序配置, Kind::kTransparentLabel, 358, 128, 0, 0, "程序配置"},
      {p.选择框_是否打包同目录下所有文件, Kind::kCheckBox, 136, 167, 140, 24, "打包同目录下所有文件"},
      {p.选择框_使用密码, Kind::kCheckBox, 413, 167, 68, 24, "使用密码"},
      {p.标签_密码, Kind::kLabel, 84, 206, 0, 0, "密码："},
      {p.编辑框_密码, Kind::kEditBox, 136, 206, 200, 25, ""},
      {p.标签_再次输入密码, Kind::kLabel, 377, 206, 0, 0, "请再次输入密码："},
      {p.编辑框_再次输入密码, Kind::kEditBox, 488, 206, 200, 25, ""},
      {p.标签_起始播放幻灯片1, Kind::kLabel, 104, 248, 0, 0, "从第"},
      {p.编辑框_起始播放幻灯片, Kind::kEditBox, 136, 248, 50, 25, "1"},
      {p.标签_起始播放幻灯片2, Kind::kLabel, 192, 248, 0, 0,
       "张幻灯片开始播放（输入整数，必须不小于1，不大于幻灯片总数，本功能需要使用打包模块）"},
      {p.标签_界面, Kind::kLabel, 89, 288, 0, 0, "界面："},
      {p.组合框_界面, Kind::kComboBox, 136, 288, 118, 25, ""},
      {p.选择框_使用打包模块, Kind::kCheckBox, 300, 288, 385, 24,
       "使用打包模块(不使用打包模块播放时需要电脑安装相应版本的office)"},
      {p.标签_打包模块提示, Kind::kLabel, 300, 320, 440, 24, ""},
      {p.标签_PPT打包提示, Kind::kLabel, 104, 344, 606, 24,
       "注意:打包前请关闭所有正在使用PPT文件的程序（如office、wps等软件），否则可能造成打包失败"},
      {p.按钮_打包, Kind::kPictureButton, 302, 384, 150, 50, ""},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.control.name());
    EXPECT_EQ(place.control.kind(), place.kind);
    EXPECT_EQ(place.control.parent(), main().高级选择夹1);
    EXPECT_EQ(place.control.page(), kPackPage);
    EXPECT_EQ(place.control.left(), place.left);
    EXPECT_EQ(place.control.top(), place.top);
    EXPECT_EQ(place.control.snapshot().text, place.text);
    EXPECT_TRUE(place.control.visible());
    // Fixed-size controls stop here; labels sized by their text fall through to the lower bounds
    // below.
    if (place.width > 0) {
      EXPECT_EQ(place.control.width(), place.width);
      EXPECT_EQ(place.control.height(), place.height);
      continue;
    }
    // A label sized by its text must still show all of it: wider than the scripted metrics say.
    ui::Font font = place.control.snapshot().font;
    EXPECT_GE(place.control.width(), desktop.textWidth(font, place.text));
    EXPECT_GE(place.control.height(), font.height);
  }
  // The two section headings use the bold 13 face, and the path label uses the regular 12 face of
  // the same font.
  EXPECT_EQ(p.标签_文件配置.font(), (ui::Font{"微软雅黑", 13, true}));
  EXPECT_EQ(p.标签_程序配置.font(), (ui::Font{"微软雅黑", 13, true}));
  EXPECT_EQ(p.标签_文件路径.font(), (ui::Font{"微软雅黑", 12, false}));
  EXPECT_EQ(p.标签_打包模块提示.textColour(), ui::rgb(0, 136, 255));
  EXPECT_EQ(p.标签_PPT打包提示.textColour(), ui::rgb(0, 136, 255));
  EXPECT_EQ(p.标签_密码.textColour(), ui::rgb(0, 0, 0));

  EXPECT_TRUE(p.编辑框_文件路径.readOnly());
  EXPECT_TRUE(p.编辑框_输出路径.readOnly());
  EXPECT_TRUE(p.选择框_是否打包同目录下所有文件.ticked());
  EXPECT_FALSE(p.选择框_使用密码.ticked());
  // Both password boxes start masked and disabled; ticking 选择框_使用密码 enables them, as a later test
  // shows.
  for (ui::EditBox box : {p.编辑框_密码, p.编辑框_再次输入密码}) {
    EXPECT_EQ(box.passwordMask(), '*') << box.name();
    EXPECT_TRUE(box.disabled()) << box.name();
  }
  // The start-slide box starts enabled because 选择框_是否打包同目录下所有文件 starts ticked; unticking that box
  // disables it.
  EXPECT_TRUE(p.编辑框_起始播放幻灯片.digitsOnly());
  EXPECT_FALSE(p.编辑框_起始播放幻灯片.disabled());
  EXPECT_EQ(p.组合框_界面.items(), (std::vector<std::string>{"标准界面", "隐藏界面"}));
  EXPECT_EQ(p.组合框_界面.currentIndex(), 0);
  EXPECT_TRUE(p.选择框_使用打包模块.ticked());
  EXPECT_FALSE(p.选择框_使用打包模块.disabled());
  // Each side loads the same named picture set. The non-empty check on start_pack stops the
  // equality from passing when both loads are empty.
  EXPECT_EQ(p.按钮_浏览文件路径.pictures(), pictures::load("browse"));
  EXPECT_EQ(p.按钮_浏览保存路径.pictures(), pictures::load("browse"));
  EXPECT_EQ(p.按钮_打包.pictures(), pictures::load("start_pack"));
  EXPECT_FALSE(p.按钮_打包.pictures().normal.empty());
  EXPECT_EQ(p.通用对话框_文件路径.filter(), source_text::kOpenFilter);
  EXPECT_EQ(p.通用对话框_输出路径.filter(), "应用程序（*.exe）|*.exe");

  // The two path boxes lead the page's tab order.
  std::vector<int> children = main().window.childrenOf(main().高级选择夹1.id());
  std::vector<int> onPage;
  for (int id : children) {
    if (ui::Control(&main().window, id).page() == kPackPage) onPage.push_back(id);
  }
  ASSERT_GE(onPage.size(), 2u);
  EXPECT_EQ(onPage[0], p.编辑框_文件路径.id());
  EXPECT_EQ(onPage[1], p.编辑框_输出路径.id());
}

// Traced: "D:\slides\talk.ppt" gives kind 3, folder "D:\slides" and output "D:\slides.exe", which
// is the folder with .exe added. ".PPTX" in any case gives kind 10. A file at a drive root ("E:")
// gets "E:\Tervalo输出文件.exe" instead. Both module files exist, so the module check does not
// interfere.
TEST_F(PackPageTest, ChoosingBySourceDialogSetsKindFolderAndDefaultOutput) {
  putModule("bf3.sj");
  putModule("bf10.sj");
  const Source cases[] = {
      {"D:\\slides\\talk.ppt", "D:\\slides.exe", 3, "D:\\slides"},
      {"D:\\slides\\talk.PPTX", "D:\\slides.exe", 10, "D:\\slides"},
      {"E:\\talk.pptx", "E:\\Tervalo输出文件.exe", 10, "E:"},
      // A name typed into the dialog with another extension packs as .pptx, from its real folder.
      {"D:\\slides\\notes.txt", "D:\\slides.exe", 10, "D:\\slides"},
      {"D:\\\x81\x5C\\talk.ppt", "D:\\\x81\x5C.exe", 3, "D:\\\x81\x5C"},
  };
  // Every case runs the dialog again, and each choice replaces all four values left by the
  // previous one.
  for (const Source& c : cases) {
    chooseInDialog(c.path);
    Source now = source();
    EXPECT_EQ(now.path, c.path);
    EXPECT_EQ(now.output, c.output) << c.path;
    EXPECT_EQ(now.kind, c.kind) << c.path;
    EXPECT_EQ(now.folder, c.folder) << c.path;
  }
  // Each case adds exactly one dialog request. The first request is an open dialog, not a save
  // dialog.
  std::vector<ui::FileDialogRequest> asked = desktop.fileDialogs();
  ASSERT_EQ(asked.size(), std::size(cases));
  EXPECT_FALSE(asked[0].save);
  EXPECT_EQ(asked[0].filter, source_text::kOpenFilter);
  // Each run of the dialog starts from the path it returned last.
  EXPECT_EQ(asked[1].initialPath, cases[0].path);
}

// std::nullopt scripts a cancel. Neither cancel changes anything, so the output stays the one
// picked in the save dialog and is not recomputed from the source.
TEST_F(PackPageTest, CancellingADialogKeepsTheEarlierChoices) {
  chooseInDialog("D:\\slides\\talk.ppt");
  desktop.answerFileDialog("D:\\out\\mine.exe");
  ASSERT_TRUE(ui::input::click(page().按钮_浏览保存路径));
  Source before = source();
  desktop.answerFileDialog(std::nullopt);
  ui::input::click(page().按钮_浏览文件路径);
  desktop.answerFileDialog(std::nullopt);
  ui::input::click(page().按钮_浏览保存路径);
  Source after = source();
  EXPECT_EQ(after.path, before.path);
  EXPECT_EQ(after.output, "D:\\out\\mine.exe");
  EXPECT_EQ(after.kind, before.kind);
  EXPECT_EQ(after.folder, before.folder);
}

// Only a missing extension gets .exe appended: "talk" becomes "talk.exe", while "talk.exe" and
// "talk.scr" are kept as typed.
TEST_F(PackPageTest, SaveDialogAppendsExeOnlyToANameWithoutExtension) {
  struct Case {
    std::string chosen, output;
  };
  const Case cases[] = {
      {"D:\\out\\talk", "D:\\out\\talk.exe"},
      {"D:\\out\\talk.exe", "D:\\out\\talk.exe"},
      {"D:\\out\\talk.scr", "D:\\out\\talk.scr"},
  };
  for (const Case& c : cases) {
    desktop.answerFileDialog(c.chosen);
    ASSERT_TRUE(ui::input::click(page().按钮_浏览保存路径));
    EXPECT_EQ(page().编辑框_输出路径.text(), c.output);
  }
  EXPECT_TRUE(desktop.fileDialogs().at(0).save);
  EXPECT_EQ(desktop.fileDialogs().at(0).filter, source_text::kSaveFilter);
}

// Only bf3.sj exists. A .pptx (kind 10) therefore finds no module: the hint appears, and the box
// is unticked and disabled.
TEST_F(PackPageTest, ModuleCheckFollowsTheModuleFileOfTheKind) {
  putModule("bf3.sj");
  PackPage& p = page();
  chooseInDialog("D:\\slides\\talk.pptx");
  EXPECT_EQ(p.标签_打包模块提示.text(), missingModuleText(kModuleKindPptx, siteHost()));
  EXPECT_FALSE(p.选择框_使用打包模块.ticked());
  EXPECT_TRUE(p.选择框_使用打包模块.disabled());
  // The module is there again: the box comes back enabled, but the user ticks it.
  chooseInDialog("D:\\slides\\talk.ppt");
  EXPECT_EQ(p.标签_打包模块提示.text(), "");
  EXPECT_FALSE(p.选择框_使用打包模块.disabled());
  EXPECT_FALSE(p.选择框_使用打包模块.ticked());
  // ASSERT is used here because the next check only means something if the tick took effect.
  ASSERT_TRUE(ui::input::tick(p.选择框_使用打包模块));
  // A later choice that still finds the module keeps the user's tick.
  chooseInDialog("D:\\slides\\other.ppt");
  EXPECT_TRUE(p.选择框_使用打包模块.ticked());
  // The file is deleted directly, so the next result comes from looking at the folder again. A
  // drop runs the same module check as the dialog.
  std::filesystem::remove(program.native() / "bf3.sj");
  desktop.drop({"D:\\slides\\talk.ppt"});
  EXPECT_EQ(p.标签_打包模块提示.text(), missingModuleText(kModuleKindPpt, siteHost()));
  EXPECT_TRUE(p.选择框_使用打包模块.disabled());
}

// The window is placed at a known spot so that the balloon's screen coordinates can be checked
// exactly.
TEST_F(PackPageTest, DroppedPresentationsAreTakenAndOtherDropsOnlyShowTheBalloon) {
  putModule("bf10.sj");
  main().window.self().setLeft(100);
  main().window.self().setTop(50);
  // The paths as the system hands them over; several files at once arrive joined with CR LF.
  struct Case {
    std::vector<std::string> paths;
    bool taken;
    Source expected;
  };
  // Accepted: one .ppt or .pptx, with any letter case and with spaces in names. Refused: a .txt,
  // two presentations at once, a presentation mixed with another file, and a folder. Unlike the
  // dialog case, a dropped "notes.txt" is not taken as .pptx.
  const Case cases[] = {
      {{"E:\\talk.pptx"}, true, {"E:\\talk.pptx", "E:\\Tervalo输出文件.exe", 10, "E:"}},
      {{"D:\\slides\\Talk.PPTX"}, true, {"D:\\slides\\Talk.PPTX", "D:\\slides.exe", 10, "D:\\slides"}},
      {{"D:\\slides\\talk.ppt"}, true, {"D:\\slides\\talk.ppt", "D:\\slides.exe", 3, "D:\\slides"}},
      {{"Z:\\课件 2024\\第 二 课.pptx"}, true, {"Z:\\课件 2024\\第 二 课.pptx", "Z:\\课件 2024.exe", 10, "Z:\\课件 2024"}},
      {{"D:\\notes.txt"}, false, {}},
      {{"D:\\a.pptx", "D:\\b.pptx"}, false, {}},
      {{"D:\\a.ppt", "D:\\notes.txt"}, false, {}},
      {{"D:\\slides"}, false, {}},
  };
  std::size_t balloons = 0;
  for (const Case& c : cases) {
    const std::string what = c.paths.front() + " (" + std::to_string(c.paths.size()) + " files)";
    Source before = source();
    // drop returns true in every case here, refused drops included, so this ASSERT checks only
    // that the drop was delivered, not that it was accepted.
    ASSERT_TRUE(desktop.drop(c.paths)) << what;
    Source after = source();
    // A refused drop leaves all four values exactly as they were before it.
    Source expected = c.taken ? c.expected : before;
    EXPECT_EQ(after.path, expected.path) << what;
    EXPECT_EQ(after.output, expected.output) << what;
    EXPECT_EQ(after.kind, expected.kind) << what;
    EXPECT_EQ(after.folder, expected.folder) << what;
    if (c.taken) continue;
    std::vector<ui::ScriptedDesktop::BalloonCall> shown = desktop.balloonTips();
    // Every refused drop adds exactly one balloon. An accepted drop adds none, which the count at
    // the next refused case confirms.
    ASSERT_EQ(shown.size(), ++balloons) << what;
    EXPECT_EQ(shown.back().text, "文件放错啦!只能放入 .ppt 或 .pptx 文件哦!");
    EXPECT_EQ(shown.back().x, 245);
    EXPECT_EQ(shown.back().y, 184);
  }
  // Four of the eight cases are refused.
  EXPECT_EQ(balloons, 4u);
}

// Only a dropped .ppt changes the start-slide box. A .pptx drop and a .ppt chosen in the dialog
// both leave it disabled until a .ppt is dropped while bf3.sj exists.
TEST_F(PackPageTest, DroppedPptTiesTheStartSlideBoxToItsModule) {
  PackPage& p = page();
  desktop.drop({"D:\\slides\\talk.ppt"});  // bf3.sj missing
  EXPECT_TRUE(p.编辑框_起始播放幻灯片.disabled());
  desktop.drop({"D:\\slides\\talk.pptx"});  // a .pptx leaves the box alone
  EXPECT_TRUE(p.编辑框_起始播放幻灯片.disabled());
  chooseInDialog("D:\\slides\\talk.ppt");  // so does the dialog
  EXPECT_TRUE(p.编辑框_起始播放幻灯片.disabled());
  putModule("bf3.sj");
  desktop.drop({"D:\\slides\\talk.ppt"});
  EXPECT_FALSE(p.编辑框_起始播放幻灯片.disabled());
}

// The two passwords typed differ on purpose. Ticking and unticking never compares them, and
// unticking only disables the boxes, keeping their text.
TEST_F(PackPageTest, OptionBoxesEnableTheirEditsAndKeepWhatWasTyped) {
  PackPage& p = page();
  ASSERT_TRUE(ui::input::tick(p.选择框_使用密码));
  EXPECT_FALSE(p.编辑框_密码.disabled());
  EXPECT_FALSE(p.编辑框_再次输入密码.disabled());
  ui::input::type(p.编辑框_密码, "abc");
  ui::input::type(p.编辑框_再次输入密码, "abd");
  ui::input::tick(p.选择框_使用密码);
  EXPECT_TRUE(p.编辑框_密码.disabled());
  EXPECT_TRUE(p.编辑框_再次输入密码.disabled());
  EXPECT_EQ(p.编辑框_密码.text(), "abc");
  EXPECT_EQ(p.编辑框_再次输入密码.text(), "abd");

  // The whole-folder box starts ticked, so this first tick unticks it.
  ASSERT_TRUE(ui::input::tick(p.选择框_是否打包同目录下所有文件));
  EXPECT_TRUE(p.编辑框_起始播放幻灯片.disabled());
  ui::input::tick(p.选择框_是否打包同目录下所有文件);
  EXPECT_FALSE(p.编辑框_起始播放幻灯片.disabled());
}

}  // namespace
