// The skin page in the program: the preview loaded at start-up and shown only with its page, the
// interface-mode list, and pack runs that write the look the preview draws.
#include <gtest/gtest.h>

#include "app/page_fixture.h"
#include "core/cipher/data_cipher.h"
#include "core/os/os.h"
#include "core/packfile/packed_file.h"
#include "core/packed_fixtures.h"

namespace {

// Runs the program with the real skin-page hooks, a slides folder holding one presentation, sealed
// stub and module files, and a pack() helper that returns the settings the run wrote.
struct SkinPageTest : PageFixture, ::testing::Test {
  TestFolder slides;
  std::string presentation = slides.file("第一课.pptx");

  SkinPageTest() {
    // The skin page's own opening and leaving, not the recording ones.
    PageHooks real = defaultPageHooks();
    app.pageHooks.leaveSkinPage = real.leaveSkinPage;
    app.pageHooks.showSkinPage = real.showSkinPage;
    write(program.file("qm.sj"), DataCipher::encrypt(fixtureProgram(5000, 1), kFixedPassPhrase));
    write(program.file("bf10.sj"), DataCipher::encrypt(fixtureProgram(4000, 2), kFixedPassPhrase));
    write(presentation, bytesOf(std::string(20000, 'p')));
  }
  ~SkinPageTest() override {
    // Waits for any run a test started before the App and folders are torn down; packSession is
    // tested first since it can be null.
    if (app.packSession) app.packSession->wait();
    std::error_code ec;
    // The error_code overload keeps a failed remove from throwing out of the destructor; the path
    // is the slides folder with ".exe" added, the default output.
    std::filesystem::remove(std::filesystem::path(slides.native()).concat(".exe"), ec);
  }

  // Static so the constructor can call it; the ASSERT ends only this helper on a failed write.
  static void write(const std::string& path, const ByteSet& data) {
    ASSERT_TRUE(os::writeWholeFile(path, data, os::CreateMode::kReplace)) << path;
  }
  Designer& designer() { return *app.designer; }
  SkinPage& skin() { return app.designer->page(); }
  ui::WindowControl preview() { return app.designer->preview()->window.self(); }
  // Category links are found by tag on the main window; the tests open the skin page with tag 1
  // and the pack page with tag 0.
  ui::Hyperlink category(int tag) { return main().window.findByTag(tag)->as<ui::Hyperlink>(); }
  // press reports false when the link is disabled, which the greyed-skin test relies on.
  bool open(int tag) { return ui::input::press(category(tag)); }

  // Chooses the source, packs with the default output and reads the output's settings back.
  SettingsFields pack() {
    desktop.answerFileDialog(presentation);
    EXPECT_TRUE(ui::input::click(page().按钮_浏览文件路径));
    EXPECT_TRUE(ui::input::click(page().按钮_打包));
    // Waits for the run so the output is complete before it is read.
    app.packSession->wait();
    EXPECT_EQ(app.packSession->lastResult(), PackJobResult::kFinished);
    Outcome<ByteSet> data = os::readWholeFile(page().编辑框_输出路径.text(), kTestReadLimit);
    EXPECT_TRUE(data);
    std::string reason;
    std::optional<PackedFileParts> parts = parsePackedFile(std::move(data).valueOr({}), reason);
    EXPECT_TRUE(parts) << reason;
    // Empty settings on a read or parse failure, with the failure already recorded.
    return parts ? parts->settings : SettingsFields{};
  }
};

TEST_F(SkinPageTest, PreviewIsLoadedHiddenBesideTheMainWindowAndShowsOnlyWithItsPage) {
  ASSERT_NE(app.designer, nullptr);
  ASSERT_NE(app.designer->preview(), nullptr);
  // The preview is owned by the main window and starts hidden at a fixed offset from it.
  EXPECT_EQ(app.designer->preview()->window.owner(), &main().window);
  ui::WindowControl window = main().window.self();
  EXPECT_FALSE(preview().visible());
  EXPECT_EQ(preview().left(), window.left() + 209);
  EXPECT_EQ(preview().top(), window.top() + 152);
  struct Step {
    int tag;
    bool shown;
  };
  // Opening the skin page twice keeps the preview shown; any other category hides it.
  const Step steps[] = {{1, true}, {1, true}, {5, false}, {1, true}, {0, false}, {8, false}};
  for (const Step& s : steps) {
    ASSERT_TRUE(open(s.tag)) << s.tag;
    EXPECT_EQ(preview().visible(), s.shown) << s.tag;
  }
  // The window dragged elsewhere while another page shows: the preview is there when shown.
  window.setLeft(window.left() + 33);
  window.setTop(window.top() - 12);
  // The move is announced through a position event while another page shows, so the preview must
  // use the new position when next shown.
  toolkit.raise(window, ui::Event::kPositionChanged);
  ASSERT_TRUE(open(1));
  EXPECT_EQ(preview().left(), window.left() + 207);
  EXPECT_EQ(preview().top(), window.top() + 152);
}

TEST_F(SkinPageTest, ThePreviewDoesNotStayOverTheProgressPage) {
  ASSERT_TRUE(open(1));
  // Setting the flag by hand makes the pack category open the progress page.
  app.globals.packPageActive = 1;
  ASSERT_TRUE(open(0));
  EXPECT_EQ(main().高级选择夹1.currentPage(), kPackProgressPage);
  EXPECT_FALSE(preview().visible());
  ASSERT_TRUE(open(1));
  EXPECT_TRUE(preview().visible());
}

TEST_F(SkinPageTest, HiddenInterfaceGreysTheSkinCategoryAndTheLookStaysForTheRun) {
  ASSERT_TRUE(open(1));
  // Blue is chosen on the colour page before the interface is hidden, so the run shows whether
  // that look survives.
  ui::input::choosePage(skin().高级选择夹2, kColourPage);
  ui::input::choose(skin().组合框_选择皮肤, 2);  // 蓝
  ASSERT_TRUE(open(0));
  // Interface mode 1 greys the skin category and hides the preview.
  ASSERT_TRUE(ui::input::choose(page().组合框_界面, 1));
  EXPECT_TRUE(category(1).disabled());
  // A press on a greyed link does nothing: the pack page stays current.
  EXPECT_FALSE(open(1));
  EXPECT_EQ(main().高级选择夹1.currentPage(), kPackPage);
  EXPECT_FALSE(preview().visible());
  SettingsFields f = pack();
  EXPECT_EQ(f.interfaceMode, 1);
  // The colour chosen before hiding is still written.
  EXPECT_EQ(f.backColor, 0x00FF8800u);
  ASSERT_TRUE(ui::input::click(main().progress.按钮_返回));
  // Mode 0 makes the skin category usable again.
  ASSERT_TRUE(ui::input::choose(page().组合框_界面, 0));
  EXPECT_FALSE(category(1).disabled());
  EXPECT_TRUE(open(1));
}

TEST_F(SkinPageTest, ARunBeforeTheSkinPageWasOpenedWritesTheStartLook) {
  SettingsFields f = pack();
  EXPECT_EQ(f.title, "Tervalo播放器");
  EXPECT_EQ(f.author, "");
  // With the skin page never opened, these are the start values of the look.
  EXPECT_EQ(f.backColor, 0x00FFD8B0u);
  EXPECT_EQ(f.borderColor, 0x00FFB76Fu);
  EXPECT_EQ(f.textColor, 0u);
  EXPECT_EQ(f.opacity, 0);
  EXPECT_TRUE(f.backPicture.empty());
  EXPECT_EQ(f.barMode, 1);
  EXPECT_EQ((std::array{f.barColors[0], f.barColors[1], f.barColors[2]}),
            (std::array<Colour, 3>{0x00FFC8C8, 0x00FFB99B, 0x00FFBE78}));
  EXPECT_EQ(f.barBackMode, 1);
  EXPECT_EQ((std::array{f.barBackColors[0], f.barBackColors[1], f.barBackColors[2]}),
            (std::array<Colour, 3>{0x00ECECEC, 0x00FFFFFF, 0x00ECECEC}));
}

TEST_F(SkinPageTest, ARunAfterADesignSessionWritesEveryFieldOfTheDesign) {
  TestFolder pictures;
  std::string picture = pictures.file("底图.jpg");
  // The picture bytes embed kFieldMarker; the equality check at the end shows the run stores them
  // whole.
  ByteSet pictureBytes = bytesOf(std::string("\xFF\xD8\xFF") + std::string(kFieldMarker) + "+-byes picture");
  write(picture, pictureBytes);

  ASSERT_TRUE(open(1));
  SkinPage& s = skin();
  // The title is typed between focus in and focus out, as a user would edit it.
  ui::input::focusIn(s.编辑框_程序标题);
  ui::input::type(s.编辑框_程序标题, "第一课 力与运动");
  ui::input::focusOut(s.编辑框_程序标题);
  ui::input::focusIn(s.编辑框_作者);
  ui::input::type(s.编辑框_作者, "王老师");
  ui::input::focusOut(s.编辑框_作者);

  ASSERT_TRUE(ui::input::choosePage(s.高级选择夹2, kColourPage));
  ui::input::choose(s.组合框_选择皮肤, 2);  // 蓝
  // Custom follows a preset; the bar colours written later keep their start values except the ones
  // changed here.
  ui::input::choose(s.组合框_选择皮肤, 6);  // 自定义
  // Scripts the answer of the colour dialog that "other colour" opens.
  desktop.answerColour(0x00123456);
  ASSERT_TRUE(ui::input::chooseOtherColour(s.颜色选择器_底色));
  ASSERT_TRUE(ui::input::chooseSwatch(s.颜色选择器_边框颜色, ui::rgb(255, 0, 0)));
  ASSERT_TRUE(ui::input::chooseSwatch(s.颜色选择器_字体颜色, ui::rgb(0, 0, 255)));
  // This choice is written as opacity 175.
  ASSERT_TRUE(ui::input::choose(s.组合框_透明度, 3));  // 70%

  ASSERT_TRUE(ui::input::choosePage(s.高级选择夹2, kBarPage));
  ASSERT_TRUE(ui::input::chooseSwatch(s.颜色选择器_进度条渐变颜色二, ui::rgb(255, 255, 0)));
  // Transparent comes out as 0xFF000000 in the third bar-back colour.
  ASSERT_TRUE(ui::input::chooseTransparent(s.颜色选择器_进度条背景渐变颜色三));
  ASSERT_TRUE(ui::input::chooseSwatch(s.颜色选择器_进度条背景渐变颜色一, ui::rgb(204, 229, 255)));
  // Index 1 of the bar mode list is written as barMode 2.
  ASSERT_TRUE(ui::input::choose(s.组合框_进度条渐变方式, 1));

  ASSERT_TRUE(ui::input::choosePage(s.高级选择夹2, kPicturePage));
  desktop.answerFileDialog(picture);
  ASSERT_TRUE(ui::input::click(s.按钮_浏览底图));

  // The preview showed it all while it was made.
  const PreviewPainter& drawn = app.designer->preview()->painter;
  // Its "_" and "×" took the text colour chosen.
  EXPECT_EQ(drawn.texts(), (PreviewTexts{"第一课 力与运动", "王老师", ui::rgb(0, 0, 255)}));
  EXPECT_EQ(drawn.look().backColorValue, 0x00123456u);
  EXPECT_EQ(drawn.look().backPictureValue, pictureBytes);

  ASSERT_TRUE(open(0));
  EXPECT_FALSE(preview().visible());
  SettingsFields f = pack();
  EXPECT_EQ(f.title, "第一课 力与运动");
  EXPECT_EQ(f.author, "王老师");
  // No password was set, so the stored one is "|".
  EXPECT_EQ(DataCipher::decrypt(f.cipheredPassword, kFixedPassPhrase), bytesOf("|"));
  EXPECT_EQ(f.backColor, 0x00123456u);
  EXPECT_EQ(f.borderColor, ui::rgb(255, 0, 0));
  EXPECT_EQ(f.textColor, ui::rgb(0, 0, 255));
  EXPECT_EQ(f.opacity, 175);
  EXPECT_EQ(f.backPicture, pictureBytes);
  EXPECT_EQ(f.barMode, 2);
  EXPECT_EQ((std::array{f.barColors[0], f.barColors[1], f.barColors[2]}),
            (std::array<Colour, 3>{0x00FFC8C8, ui::rgb(255, 255, 0), 0x00FFBE78}));
  EXPECT_EQ(f.barBackMode, 1);
  EXPECT_EQ((std::array{f.barBackColors[0], f.barBackColors[1], f.barBackColors[2]}),
            (std::array<Colour, 3>{ui::rgb(204, 229, 255), 0x00FFFFFF, 0xFF000000}));
  EXPECT_EQ(f.fileName, "第一课.pptx");
  EXPECT_EQ(f.interfaceMode, 0);
  EXPECT_EQ(f.useModule, 1);
  EXPECT_EQ(f.startSlide, "1");
}

TEST_F(SkinPageTest, EveryControlOfTheMainWindowHasItsOwnName) {
  std::set<std::string> names;
  for (int id = 0; id < main().window.controlCount(); ++id) {
    std::string name = main().window.name(id);
    // The category items are copies of one template item and share its name.
    if (name == "超级链接框_分类") continue;
    // insert returns false on a second control of the same name.
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

}  // namespace
