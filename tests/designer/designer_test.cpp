// The designer's handlers against the headless toolkit: the preview's start, place and showing,
// the skin presets and custom colours, opacity, gradients, the picture, title and author, and the
// interface-mode list.
#include "designer/designer.h"

#include <gtest/gtest.h>

#include "core/os/os.h"
#include "core/test_folder.h"
#include "designer_fixture.h"

namespace {

// The three bar colours of the first preset; every case of SkinChoices expects the look to keep
// them too.
constexpr Colour kPresetBars[3] = {0x00FFC8C8, 0x00FFB99B, 0x00FFBE78};

// Copies the three bar colours so that the bars of a whole look compare as one array.
std::array<Colour, 3> barsOf(const PlainPlayerAppearance& look) {
  return {look.barColorValues[0], look.barColorValues[1], look.barColorValues[2]};
}

TEST(Designer, PreviewStartsHiddenWithTheFirstPresetBesideTheMainWindow) {
  DesignerFixture f;
  ui::WindowControl preview = f.preview().window.self();
  EXPECT_FALSE(preview.visible());
  // The host stands at 100, 60.
  EXPECT_EQ(preview.left(), 100 + 209);
  EXPECT_EQ(preview.top(), 60 + 152);
  EXPECT_EQ(f.drawn().backColorValue, 0x00FFD8B0u);
  PlainPlayerAppearance look = f.look().snapshot();
  EXPECT_EQ(look.backColorValue, 0x00FFD8B0u);
  EXPECT_EQ(look.borderColorValue, 0x00FFB76Fu);
  EXPECT_EQ(look.textColorValue, 0u);
  EXPECT_EQ(look.opacityValue, 0);
  EXPECT_TRUE(look.backPictureValue.empty());
  EXPECT_EQ(look.barModeValue, 1);
  EXPECT_EQ(barsOf(look), (std::array{kPresetBars[0], kPresetBars[1], kPresetBars[2]}));
  EXPECT_EQ(look.barBackModeValue, 1);
  EXPECT_EQ((std::array{look.barBackColorValues[0], look.barBackColorValues[1], look.barBackColorValues[2]}),
            (std::array<Colour, 3>{0x00ECECEC, 0x00FFFFFF, 0x00ECECEC}));
  EXPECT_EQ(barsOf(f.drawn()), (std::array{kPresetBars[0], kPresetBars[1], kPresetBars[2]}));
  EXPECT_EQ(f.drawnTexts(), (PreviewTexts{"Tervalo播放器", "作者"}));
  EXPECT_EQ(f.preview().绘图框_预览.text(), "Tervalo播放器");
  // The page as it starts.
  SkinPage& p = f.page();
  EXPECT_EQ(p.组合框_选择皮肤.itemText(p.组合框_选择皮肤.currentIndex()), "浅蓝");
  EXPECT_EQ(p.组合框_透明度.itemText(p.组合框_透明度.currentIndex()), "不透明");
  EXPECT_EQ(p.组合框_进度条渐变方式.currentIndex(), 0);
  EXPECT_EQ(p.组合框_进度条背景渐变方式.currentIndex(), 0);
  // Every picker starts disabled and at 0 until the skin page is opened.
  for (ui::ColourPicker picker : p.pickers()) {
    EXPECT_TRUE(picker.disabled()) << picker.name();
    EXPECT_EQ(picker.colour(), 0u) << picker.name();
  }
}

// After a move the preview stands 207 to the right of the host's left edge and 152 below its top,
// while the first placement uses 209; it is placed even while hidden.
TEST(Designer, PreviewFollowsTheMainWindowShownOrHidden) {
  DesignerFixture f;
  ui::WindowControl main = f.host.self();
  ui::WindowControl preview = f.preview().window.self();
  main.setLeft(250);
  main.setTop(30);
  f.toolkit.raise(main, ui::Event::kPositionChanged);
  EXPECT_EQ(preview.left(), 250 + 207);
  EXPECT_EQ(preview.top(), 30 + 152);
  EXPECT_FALSE(preview.visible());
  f.openSkinPage();
  EXPECT_TRUE(preview.visible());
  main.setLeft(-20);
  f.toolkit.raise(main, ui::Event::kPositionChanged);
  EXPECT_EQ(preview.left(), -20 + 207);
  // Leaving the skin page hides the preview, and showing the page twice in a row leaves it shown.
  f.designer.leaveSkinPage();
  EXPECT_FALSE(preview.visible());
  f.designer.showSkinPage();
  f.designer.showSkinPage();
  EXPECT_TRUE(preview.visible());
}

TEST(Designer, MovesBeforeThePreviewExistsAreIgnored) {
  ui::HeadlessBackend backend;
  ui::ScriptedDesktop desktop;
  ui::Toolkit toolkit{backend, desktop};
  std::atomic<int> opacity{0};
  ui::Window& host = toolkit.loadWindow(designerHostTemplate(), nullptr, nullptr);
  Designer designer(toolkit, host, opacity);
  // A move raised before loadPreview finds no preview and does nothing; loadPreview then places
  // the preview from the host's position.
  toolkit.raise(host.self(), ui::Event::kPositionChanged);
  EXPECT_EQ(designer.preview(), nullptr);
  designer.loadPreview();
  EXPECT_EQ(designer.preview()->window.self().left(), 100 + 209);
}

TEST(Designer, OpeningTheSkinPageCopiesThePreviewIntoThePickers) {
  DesignerFixture f;
  SkinPage& p = f.page();
  // The author line says "作者" until the page is first opened with the placeholder in the box.
  EXPECT_EQ(f.drawnTexts().author, "作者");
  f.openSkinPage();
  EXPECT_EQ(f.drawnTexts().author, "");
  // Opening the page loads the back colour and bar pickers from the look.
  EXPECT_EQ(p.颜色选择器_底色.colour(), 0x00FFD8B0u);
  EXPECT_EQ(p.颜色选择器_进度条渐变颜色二.colour(), kPresetBars[1]);
  EXPECT_EQ(p.颜色选择器_进度条背景渐变颜色一.colour(), 0x00ECECECu);
  EXPECT_EQ(p.颜色选择器_进度条背景渐变颜色二.colour(), 0x00FFFFFFu);
  // Text and border pickers wait for "自定义".
  EXPECT_EQ(p.颜色选择器_字体颜色.colour(), 0u);
  EXPECT_EQ(p.颜色选择器_边框颜色.colour(), 0u);

  // Colours set in custom mode come back into the pickers on the next opening.
  f.chooseCustom();
  ui::input::choosePage(p.高级选择夹2, kBarPage);
  ui::input::chooseSwatch(p.颜色选择器_进度条背景渐变颜色二, ui::rgb(255, 0, 0));
  // setColour changes only the picker and raises no change, so leaving and reopening restore the
  // look's colours: the chosen red comes back, and the zeroed back colour returns to the preset's.
  p.颜色选择器_进度条背景渐变颜色二.setColour(0);
  p.颜色选择器_底色.setColour(0);
  f.designer.leaveSkinPage();
  f.openSkinPage();
  EXPECT_EQ(p.颜色选择器_进度条背景渐变颜色二.colour(), ui::rgb(255, 0, 0));
  EXPECT_EQ(p.颜色选择器_底色.colour(), 0x00FFD8B0u);
}

TEST(Designer, SkinChoices) {
  struct Case {
    const char* name;
    void (*steps)(DesignerFixture&);
    // The preview's look afterwards, and the pickers' colours and state.
    Colour back, text, border;
    std::array<Colour, 3> bars;
    std::array<Colour, 9> pickers;
    bool pickersEnabled;
  };
  // Each case starts a fresh fixture, runs its steps and checks the look, what the preview draws
  // and the nine pickers in the order pickers() returns them.
  const Case cases[] = {
      {"蓝 then 自定义",
       [](DesignerFixture& f) {
         f.openSkinPage(kColourPage);
         // Index 2 is a preset; choosing 6 afterwards keeps that preset's back colour and enables
         // the pickers.
         ui::input::choose(f.page().组合框_选择皮肤, 2);
         ui::input::choose(f.page().组合框_选择皮肤, 6);
       },
       0x00FF8800, 0, 0x00FFB76F,
       {kPresetBars[0], kPresetBars[1], kPresetBars[2]},
       {0x00FF8800, 0, 0x00FFB76F, kPresetBars[0], kPresetBars[1], kPresetBars[2], 0x00ECECEC, 0x00FFFFFF, 0x00ECECEC},
       true},
      {"a custom text colour survives 浅灰",
       [](DesignerFixture& f) {
         f.chooseCustom();
         f.desktop.answerColour(0x000000FF);
         ui::input::chooseOtherColour(f.page().颜色选择器_字体颜色);
         ui::input::chooseSwatch(f.page().颜色选择器_底色, ui::rgb(0, 128, 0));
         // Preset 4, chosen after custom colours, replaces the back colour but keeps the chosen
         // text colour, and it disables every picker.
         ui::input::choose(f.page().组合框_选择皮肤, 4);
       },
       0x00C0C0C0, 0x000000FF, 0x00FFB76F,
       {kPresetBars[0], kPresetBars[1], kPresetBars[2]},
       // Disabled pickers keep what they showed last.
       {ui::rgb(0, 128, 0), 0x000000FF, 0x00FFB76F, kPresetBars[0], kPresetBars[1], kPresetBars[2], 0x00ECECEC,
        0x00FFFFFF, 0x00ECECEC},
       false},
      {"a preset after custom bar colours",
       [](DesignerFixture& f) {
         f.chooseCustom();
         ui::input::choosePage(f.page().高级选择夹2, kBarPage);
         ui::input::chooseTransparent(f.page().颜色选择器_进度条渐变颜色三);
         ui::input::choosePage(f.page().高级选择夹2, kColourPage);
         // Preset 5 resets the look's back colour and bars, while the now disabled pickers still
         // show what they held, the transparent bar included.
         ui::input::choose(f.page().组合框_选择皮肤, 5);
       },
       0x00808080, 0, 0x00FFB76F,
       {kPresetBars[0], kPresetBars[1], kPresetBars[2]},
       {0x00FFD8B0, 0, 0x00FFB76F, kPresetBars[0], kPresetBars[1], ui::kTransparentColour, 0x00ECECEC, 0x00FFFFFF,
        0x00ECECEC},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignerFixture f;
    c.steps(f);
    PlainPlayerAppearance look = f.look().snapshot();
    EXPECT_EQ(look.backColorValue, c.back);
    EXPECT_EQ(look.textColorValue, c.text);
    EXPECT_EQ(look.borderColorValue, c.border);
    EXPECT_EQ(barsOf(look), c.bars);
    std::vector<ui::ColourPicker> pickers = f.page().pickers();
    for (std::size_t i = 0; i < pickers.size(); ++i) {
      EXPECT_EQ(pickers[i].colour(), c.pickers[i]) << pickers[i].name();
      EXPECT_EQ(pickers[i].disabled(), !c.pickersEnabled) << pickers[i].name();
    }
    // The preview shows what the look holds.
    EXPECT_EQ(f.drawn().backColorValue, c.back);
    EXPECT_EQ(f.drawn().textColorValue, c.text);
    EXPECT_EQ(f.drawn().borderColorValue, c.border);
  }
}

TEST(Designer, CustomColoursGoStraightIntoThePreview) {
  DesignerFixture f;
  f.chooseCustom();
  SkinPage& p = f.page();
  // The scripted reply is what the next colour dialog returns.
  f.desktop.answerColour(0x00123456);
  ASSERT_TRUE(ui::input::chooseOtherColour(p.颜色选择器_底色));
  EXPECT_EQ(f.drawn().backColorValue, 0x00123456u);
  ASSERT_TRUE(ui::input::chooseSwatch(p.颜色选择器_边框颜色, ui::rgb(255, 0, 0)));
  EXPECT_EQ(f.drawn().borderColorValue, ui::rgb(255, 0, 0));
  // The model takes the colour at once, not only the preview.
  EXPECT_EQ(f.look().borderColor(), ui::rgb(255, 0, 0));
  ASSERT_TRUE(ui::input::chooseSwatch(p.颜色选择器_字体颜色, ui::rgb(0, 0, 255)));
  EXPECT_EQ(f.drawn().textColorValue, ui::rgb(0, 0, 255));
  // A cancelled dialog changes nothing.
  f.desktop.answerColour(std::nullopt);
  ASSERT_TRUE(ui::input::chooseOtherColour(p.颜色选择器_底色));
  EXPECT_EQ(f.look().backColor(), 0x00123456u);
  // The colour page offers no transparency.
  for (ui::ColourPicker picker : {p.颜色选择器_底色, p.颜色选择器_字体颜色, p.颜色选择器_边框颜色}) {
    EXPECT_FALSE(ui::input::chooseTransparent(picker)) << picker.name();
  }
}

TEST(Designer, PreviewLinksStartGreyAndTakeOnlyAChosenTextColour) {
  DesignerFixture f;
  SkinPage& p = f.page();
  const Colour grey = ui::rgb(128, 128, 128);
  // The links start grey while the text colour is 0, so their colour does not follow
  // textColorValue until a text colour is chosen.
  EXPECT_EQ(f.drawnTexts().linkColour, grey);
  EXPECT_EQ(f.drawn().textColorValue, 0u);
  // Presets and the other colours leave them grey.
  f.chooseCustom();
  ASSERT_TRUE(ui::input::chooseSwatch(p.颜色选择器_边框颜色, ui::rgb(255, 0, 0)));
  ASSERT_TRUE(ui::input::chooseSwatch(p.颜色选择器_底色, ui::rgb(0, 128, 0)));
  ASSERT_TRUE(ui::input::choose(p.组合框_选择皮肤, 2));
  EXPECT_EQ(f.drawnTexts().linkColour, grey);
  // Choosing black, the text colour they already had, still colours them.
  ASSERT_TRUE(ui::input::choose(p.组合框_选择皮肤, 6));
  ASSERT_TRUE(ui::input::chooseSwatch(p.颜色选择器_字体颜色, ui::rgb(0, 0, 0)));
  EXPECT_EQ(f.drawnTexts().linkColour, ui::rgb(0, 0, 0));
  ASSERT_TRUE(ui::input::chooseSwatch(p.颜色选择器_字体颜色, ui::rgb(0, 0, 255)));
  EXPECT_EQ(f.drawnTexts().linkColour, ui::rgb(0, 0, 255));
  EXPECT_EQ(f.drawn().textColorValue, ui::rgb(0, 0, 255));
  // A preset afterwards keeps the chosen colour.
  ASSERT_TRUE(ui::input::choose(p.组合框_选择皮肤, 4));
  EXPECT_EQ(f.drawnTexts().linkColour, ui::rgb(0, 0, 255));
}

TEST(Designer, PreviewLinksLightUpUnderTheMouseAndNothingElseDoes) {
  DesignerFixture f;
  f.openSkinPage();
  ui::PaintBox drawing = f.preview().绘图框_预览;
  using player_layout::Part;
  struct Case {
    int x, y;
    Part hot;
  };
  // Points are in the preview drawing's coordinates. The close and minimise buttons light up,
  // while (170,110) over the play button and every other point leave the background hot.
  const Case cases[] = {
      {338, 10, Part::kClose}, {318, 10, Part::kMinimise}, {338, 40, Part::kBackground},
      {170, 110, Part::kBackground},  // the play button stays as it is
      {100, 10, Part::kBackground},   {329, 2, Part::kClose},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ui::input::moveMouse(drawing, c.x, c.y));
    EXPECT_EQ(f.preview().painter.hot(), c.hot) << "at " << c.x << "," << c.y;
  }
  ASSERT_TRUE(ui::input::moveMouse(drawing, 338, 10));
  // Leaving the drawing clears the lit part, even when the mouse leaves from over the close
  // button.
  ASSERT_TRUE(ui::input::leaveMouse(drawing));
  EXPECT_EQ(f.preview().painter.hot(), Part::kBackground);
}

TEST(Designer, AnyBarPickerRewritesAllThreeBarColours) {
  ui::ColourPicker SkinPage::*const bars[] = {&SkinPage::颜色选择器_进度条渐变颜色一, &SkinPage::颜色选择器_进度条渐变颜色二,
                                              &SkinPage::颜色选择器_进度条渐变颜色三};
  for (int chosen = 0; chosen < 3; ++chosen) {
    SCOPED_TRACE(chosen);
    DesignerFixture f;
    f.chooseCustom();
    ui::input::choosePage(f.page().高级选择夹2, kBarPage);
    // Colours set from code raise nothing; the next choice in any bar picker takes them along.
    for (int i = 0; i < 3; ++i) (f.page().*bars[i]).setColour(0x00000101u * static_cast<Colour>(i + 1));
    EXPECT_EQ(barsOf(f.look().snapshot()), (std::array{kPresetBars[0], kPresetBars[1], kPresetBars[2]}));
    ASSERT_TRUE(ui::input::chooseSwatch(f.page().*bars[chosen], ui::rgb(255, 255, 0)));
    std::array<Colour, 3> want{0x00000101, 0x00000202, 0x00000303};
    // The chosen picker gets yellow; the other two carry what setColour put there.
    want[static_cast<std::size_t>(chosen)] = ui::rgb(255, 255, 0);
    EXPECT_EQ(barsOf(f.look().snapshot()), want);
    EXPECT_EQ(barsOf(f.drawn()), want);
  }
}

TEST(Designer, BarBackgroundPickersAndGradientLists) {
  DesignerFixture f;
  f.chooseCustom();
  SkinPage& p = f.page();
  ui::input::choosePage(p.高级选择夹2, kBarPage);
  // Transparency is accepted on the bar page, unlike the colour page.
  ASSERT_TRUE(ui::input::chooseTransparent(p.颜色选择器_进度条背景渐变颜色二));
  ASSERT_TRUE(ui::input::chooseSwatch(p.颜色选择器_进度条背景渐变颜色三, ui::rgb(0, 0, 128)));
  // List index n gives mode n + 1: index 1 gives 2 and index 0 gives 1.
  ASSERT_TRUE(ui::input::choose(p.组合框_进度条渐变方式, 1));
  PlainPlayerAppearance look = f.look().snapshot();
  EXPECT_EQ((std::array{look.barBackColorValues[0], look.barBackColorValues[1], look.barBackColorValues[2]}),
            (std::array<Colour, 3>{0x00ECECEC, ui::kTransparentColour, ui::rgb(0, 0, 128)}));
  EXPECT_EQ(look.barModeValue, 2);
  // Changing the bar list leaves the background mode as it was.
  EXPECT_EQ(look.barBackModeValue, 1);
  EXPECT_EQ(f.drawn().barModeValue, 2);
  ASSERT_TRUE(ui::input::choose(p.组合框_进度条背景渐变方式, 1));
  ASSERT_TRUE(ui::input::choose(p.组合框_进度条渐变方式, 0));
  look = f.look().snapshot();
  EXPECT_EQ(look.barModeValue, 1);
  EXPECT_EQ(look.barBackModeValue, 2);
  EXPECT_EQ(f.drawn().barBackModeValue, 2);
  EXPECT_EQ(f.drawn().barBackColorValues[1], ui::kTransparentColour);
}

TEST(Designer, OpacityFollowsTheListsNumberRule) {
  struct Case {
    const char* name;
    int index;  // -1: the list is never used
    std::vector<std::string> items;
    int want;
  };
  const std::vector<std::string> standard = {"不透明", "90%", "80%", "70%", "60%", "50%"};
  // The wanted values are 2.5 times the percentage, so 90% gives 225. The item 不透明 gives 255, and
  // a list never chosen leaves 0. Digits and the per-cent sign may be full-width.
  const Case cases[] = {
      {"never chosen", -1, standard, 0},
      {"不透明", 0, standard, 255},
      {"90%", 1, standard, 225},
      {"70%", 3, standard, 175},
      {"50%", 5, standard, 125},
      {"full-width digits", 1, {"不透明", "９０%", "８０％"}, 225},
      {"full-width per cent", 2, {"不透明", "９０%", "８０％"}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignerFixture f;
    f.openSkinPage(kColourPage);
    // The list is replaced after the page opens, so the value must come from the text of the item
    // chosen and not from a fixed table by index.
    f.page().组合框_透明度.setItems(c.items);
    if (c.index >= 0) {
      ASSERT_TRUE(ui::input::choose(f.page().组合框_透明度, c.index));
    }
    // The shared atomic handed to the designer gets the same value as the look.
    EXPECT_EQ(f.playerOpacity, c.want);
    EXPECT_EQ(f.look().snapshot().opacityValue, c.want);
  }
}

// A temporary folder with one picture file, whose bytes need not decode as a picture.
struct PictureFiles {
  TestFolder folder;
  std::string picture = folder.file("底图.jpg");
  // The explicit length of 22 keeps every byte of the literal.
  ByteSet bytes = bytesOf(std::string("\xFF\xD8\xFF\xE0 not really a jpeg", 22));
  PictureFiles() { EXPECT_TRUE(os::writeWholeFile(picture, bytes, os::CreateMode::kReplace)); }
};

TEST(Designer, PictureBrowseLoadAndClear) {
  DesignerFixture f;
  PictureFiles files;
  SkinPage& p = f.page();
  f.openSkinPage(kPicturePage);
  f.desktop.answerFileDialog(files.picture);
  ASSERT_TRUE(ui::input::click(p.按钮_浏览底图));
  // The browse button opens exactly one open dialog, with the picture filter.
  ASSERT_EQ(f.desktop.fileDialogs().size(), 1u);
  EXPECT_FALSE(f.desktop.fileDialogs()[0].save);
  EXPECT_EQ(f.desktop.fileDialogs()[0].filter, "支持的图片|*.jpg;*.bmp;*.ico;*.gif");
  EXPECT_EQ(p.编辑框_底图路径.text(), files.picture);
  // The bytes as read, whether or not they decode; the preview is given them too.
  EXPECT_EQ(f.look().backPicture(), files.bytes);
  EXPECT_EQ(f.drawn().backPictureValue, files.bytes);

  // 图形按钮1 clears the picture from the model and the preview and puts the prompt text back in the
  // path box.
  ASSERT_TRUE(ui::input::click(p.图形按钮1));
  EXPECT_TRUE(f.look().backPicture().empty());
  EXPECT_TRUE(f.drawn().backPictureValue.empty());
  EXPECT_EQ(p.编辑框_底图路径.text(), "请点击右面的浏览按钮选择底图");

  // A cancelled dialog changes nothing.
  ASSERT_TRUE(ui::input::click(p.按钮_浏览底图));
  EXPECT_EQ(p.编辑框_底图路径.text(), "请点击右面的浏览按钮选择底图");
  EXPECT_TRUE(f.desktop.messageBoxes().empty());
}

TEST(Designer, PictureFilesThatCannotBeReadClearThePicture) {
  DesignerFixture f;
  PictureFiles files;
  SkinPage& p = f.page();
  f.openSkinPage(kPicturePage);
  f.desktop.answerFileDialog(files.picture);
  ui::input::click(p.按钮_浏览底图);
  ASSERT_EQ(f.look().backPicture(), files.bytes);
  // A missing file, and below it a folder, both clear the picture without any message box.
  f.desktop.answerFileDialog(files.folder.file("gone.jpg"));
  ui::input::click(p.按钮_浏览底图);
  EXPECT_TRUE(f.look().backPicture().empty());
  EXPECT_TRUE(f.desktop.messageBoxes().empty());
  // A folder is no picture either.
  f.desktop.answerFileDialog(files.folder.path());
  ui::input::click(p.按钮_浏览底图);
  EXPECT_TRUE(f.look().backPicture().empty());
}

TEST(Designer, BrowsingTheSamePictureAgainReadsItAgain) {
  DesignerFixture f;
  PictureFiles files;
  f.openSkinPage(kPicturePage);
  f.desktop.answerFileDialog(files.picture);
  ui::input::click(f.page().按钮_浏览底图);
  ByteSet changed = bytesOf("changed since");
  // The file changes between two choices of the same path, so the second choice must read the new
  // bytes rather than keep the old ones.
  ASSERT_TRUE(os::writeWholeFile(files.picture, changed, os::CreateMode::kReplace));
  f.desktop.answerFileDialog(files.picture);
  ui::input::click(f.page().按钮_浏览底图);
  EXPECT_EQ(f.look().backPicture(), changed);
}

TEST(Designer, TitleAndAuthorWarningsMeasureWithThePreviewsFonts) {
  struct Case {
    bool title;
    int width;
    bool warned;
  };
  // A title warns from 300 pixels up and an author from 100 up; the width is the scripted
  // desktop's answer for that exact text.
  const Case cases[] = {
      {true, 299, false}, {true, 300, true}, {true, 450, true},
      {false, 99, false}, {false, 100, true}, {false, 101, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.title ? "title " : "author ") + std::to_string(c.width));
    DesignerFixture f;
    f.openSkinPage(kInfoPage);
    SkinPage& p = f.page();
    ui::EditBox box = c.title ? p.编辑框_程序标题 : p.编辑框_作者;
    ui::Label warning = c.title ? p.标签_标题过长提示 : p.标签_作者过长提示;
    f.desktop.answerTextWidth("一段很长的文字", c.width);
    ASSERT_TRUE(ui::input::type(box, "一段很长的文字"));
    EXPECT_EQ(warning.visible(), c.warned);
    ASSERT_FALSE(f.desktop.textWidths().empty());
    ui::ScriptedDesktop::TextWidthCall last = f.desktop.textWidths().back();
    EXPECT_EQ(last.text, "一段很长的文字");
    // The title is measured bold at height 14 and the author not bold at 12, and the canvas 画板1 is
    // left holding the font last used.
    EXPECT_EQ(last.font, c.title ? (ui::Font{"微软雅黑", 14, true}) : (ui::Font{"微软雅黑", 12, false}));
    EXPECT_EQ(p.画板1.font(), last.font);
    // A short text hides the warning again.
    ui::input::type(box, "短");
    EXPECT_FALSE(warning.visible());
  }
}

TEST(Designer, TitlePlaceholderAndPreview) {
  DesignerFixture f;
  f.openSkinPage(kInfoPage);
  SkinPage& p = f.page();
  ui::EditBox box = p.编辑框_程序标题;
  // The placeholder is scripted to measure 320, past the title's 300 limit.
  f.desktop.answerTextWidth("请输入PPT的标题", 320);
  // Focusing the box clears the placeholder, and the preview keeps its default title while the box
  // is empty.
  ASSERT_TRUE(ui::input::focusIn(box));
  EXPECT_EQ(box.text(), "");
  EXPECT_EQ(f.drawnTexts().title, "Tervalo播放器");
  EXPECT_FALSE(p.标签_标题过长提示.visible());
  ui::input::type(box, "我的课件");
  EXPECT_EQ(f.drawnTexts().title, "我的课件");
  // Focus coming back keeps a typed title.
  ui::input::focusOut(box);
  ui::input::focusIn(box);
  EXPECT_EQ(box.text(), "我的课件");
  ui::input::type(box, "");
  EXPECT_EQ(f.drawnTexts().title, "Tervalo播放器");
  ASSERT_TRUE(ui::input::focusOut(box));
  // Leaving the box empty on focus out restores the placeholder, which the preview does not take
  // as a title.
  EXPECT_EQ(box.text(), "请输入PPT的标题");
  EXPECT_EQ(f.drawnTexts().title, "Tervalo播放器");
  // Putting the placeholder back measures the placeholder itself.
  EXPECT_TRUE(p.标签_标题过长提示.visible());
  // A blank is no placeholder.
  ui::input::type(box, " 请输入PPT的标题");
  EXPECT_EQ(f.drawnTexts().title, " 请输入PPT的标题");
}

TEST(Designer, AuthorPlaceholderAndPreview) {
  DesignerFixture f;
  f.openSkinPage(kInfoPage);
  ui::EditBox box = f.page().编辑框_作者;
  ASSERT_TRUE(ui::input::focusIn(box));
  EXPECT_EQ(box.text(), "");
  EXPECT_EQ(f.drawnTexts().author, "");
  ui::input::type(box, "某人");
  EXPECT_EQ(f.drawnTexts().author, "某人");
  ui::input::type(box, "");
  ui::input::focusOut(box);
  EXPECT_EQ(box.text(), "请输入PPT的作者");
  // As with the title, the placeholder never reaches the preview, and an empty author leaves the
  // author line blank.
  EXPECT_EQ(f.drawnTexts().author, "");
}

TEST(Designer, TheSkinPagesHeadingsAndTextsShareThePagesTwelvePixelLook) {
  DesignerFixture f;
  SkinPage& p = f.page();
  struct Case {
    const char* name;
    ui::Font font;
    bool bold;
  };
  const Case cases[] = {
      {"标签_窗口预览提示", p.标签_窗口预览提示.font(), true},
      {"标签_外观设置提示", p.标签_外观设置提示.font(), true},
      {"标签_颜色提示", p.标签_颜色提示.font(), true},
      {"标签_提示1", p.标签_提示1.font(), false},
      {"标签_程序标题", p.标签_程序标题.font(), false},
      {"标签_进度条设置", p.标签_进度条设置.font(), false},
  };
  for (const Case& c : cases) {
    // Headings are bold and plain texts are not, all in one face at height 12; the message names
    // the label and the font it actually has.
    EXPECT_EQ(c.font, (ui::Font{"微软雅黑", 12, c.bold})) << c.name << ": " << c.font.name << " " << c.font.height;
  }
}

TEST(Designer, HiddenInterfaceGreysTheSkinCategory) {
  DesignerFixture f;
  ui::ComboBox mode = f.page().组合框_界面;
  ui::Control skinItem = f.host.control("超级链接框_皮肤");
  ui::Control packItem = f.host.control("超级链接框_分类");
  f.page().高级选择夹1.setCurrentPage(0);
  // Index 1 hides the interface: the skin item is disabled and a press on it is refused, while the
  // packing item stays enabled.
  ASSERT_TRUE(ui::input::choose(mode, 1));
  EXPECT_TRUE(skinItem.disabled());
  EXPECT_FALSE(packItem.disabled());
  EXPECT_FALSE(ui::input::press(skinItem));
  // Going back to index 0 enables the skin item again.
  ASSERT_TRUE(ui::input::choose(mode, 0));
  EXPECT_FALSE(skinItem.disabled());
}

}  // namespace
