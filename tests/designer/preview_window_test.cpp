// The preview window: its controls where the player has its own, its place beside the main window,
// and a look drawn on every control that shows it.
#include "designer/preview_window.h"

#include <gtest/gtest.h>

#include "designer_fixture.h"

namespace {

using ui::Kind;
using ui::rgb;

TEST(PreviewWindow, ControlsStandWhereThePlayerHasItsOwn) {
  DesignerFixture f;
  PreviewWindow& p = f.preview();
  struct Case {
    ui::Control control;
    Kind kind;
    int left, top, width, height;
  };
  const Case cases[] = {
      {p.标题, Kind::kTransparentLabel, 8, 2, 300, 20},
      {p.最小化, Kind::kHyperlink, 308, 1, 20, 20},
      {p.关闭, Kind::kHyperlink, 328, 1, 20, 20},
      {p.标签_标签边框, Kind::kLabel, 0, 21, 350, 2},
      {p.标签_上边框, Kind::kLabel, 0, 0, 350, 2},
      {p.标签_下边框, Kind::kLabel, 0, 148, 350, 2},
      {p.标签_左边框, Kind::kLabel, 0, 0, 2, 150},
      {p.标签_右边框, Kind::kLabel, 348, 0, 2, 150},
      {p.标签_进度提示, Kind::kTransparentLabel, 24, 32, 300, 18},
      {p.标签_进度背景, Kind::kLabel, 23, 55, 302, 27},
      {p.标签_进度, Kind::kLabel, 24, 56, 150, 25},
      {p.标签_作者, Kind::kTransparentLabel, 24, 102, 100, 18},
      {p.按钮_播放, Kind::kButton, 132, 96, 80, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control.name());
    EXPECT_EQ(c.control.kind(), c.kind);
    EXPECT_EQ((std::array{c.control.left(), c.control.top(), c.control.width(), c.control.height()}),
              (std::array{c.left, c.top, c.width, c.height}));
    EXPECT_TRUE(c.control.visible());
    EXPECT_FALSE(c.control.disabled());
  }
  ui::WindowControl window = p.window.self();
  EXPECT_EQ((std::array{window.width(), window.height()}), (std::array{350, 150}));
  EXPECT_EQ(window.text(), "");
  EXPECT_FALSE(window.movableByBackground());
  EXPECT_EQ(window.pictureMode(), ui::kPictureStretched);
  EXPECT_EQ(p.window.owner(), &f.host);
  // The fonts are those the title and author warnings measure with.
  EXPECT_EQ(p.标题.font(), (ui::Font{"微软雅黑", 14, true}));
  EXPECT_EQ(p.标签_作者.font(), (ui::Font{"微软雅黑", 12, false}));
  EXPECT_EQ(p.最小化.font(), (ui::Font{"华文中宋", 16, true}));
  EXPECT_EQ(p.关闭.font(), (ui::Font{"微软雅黑", 21, true}));
  EXPECT_EQ(p.标签_进度提示.text(), "本窗口为预览窗口，无实际功能");
  EXPECT_EQ(p.按钮_播放.text(), "播放");
  EXPECT_EQ(p.标签_进度背景.border(), ui::kBorderSunken);
  // The bar shows half full inside its background.
  EXPECT_EQ(p.标签_进度.width() * 2, p.标签_进度背景.width() - 2);
}

TEST(PreviewWindow, PlaceBesideTheMainWindow) {
  // The anchor at 207, 48 on the page control, which stands 104 below the main window's top.
  struct Case {
    int mainLeft, mainTop;
    ScreenPlace atCreation, afterMove;
  };
  const Case cases[] = {
      {112, 84, {321, 236}, {319, 236}},
      {0, 0, {209, 152}, {207, 152}},
      {-300, -40, {-91, 112}, {-93, 112}},  // a main window partly off the screen
  };
  for (const Case& c : cases) {
    PreviewPlaceInputs in{c.mainLeft, c.mainTop, 207, 48, 104};
    EXPECT_EQ(previewPlaceAtCreation(in), c.atCreation) << c.mainLeft;
    EXPECT_EQ(previewPlaceAfterMove(in), c.afterMove) << c.mainLeft;
  }
}

TEST(PreviewWindow, DrawsALookOnEveryControlThatShowsIt) {
  DesignerFixture f;
  PreviewWindow& p = f.preview();
  PlainPlayerAppearance look;
  look.backColorValue = 0x00112233;
  look.borderColorValue = 0x00445566;
  look.textColorValue = 0x00778899;
  look.backPictureValue = bytesOf("jpeg bytes");
  look.barModeValue = 2;
  look.barColorValues[0] = 0x00010203;
  look.barColorValues[1] = ui::kTransparentColour;
  look.barColorValues[2] = 0x00070809;
  look.barBackModeValue = 1;
  look.barBackColorValues[0] = 0x000A0B0C;
  look.barBackColorValues[1] = 0x000D0E0F;
  look.barBackColorValues[2] = 0x00101112;
  drawPreview(p, look, PreviewTexts{"我的课件", "某人"});

  EXPECT_EQ(p.window.self().backColour(), 0x00112233u);
  EXPECT_EQ(p.window.self().backPicture(), bytesOf("jpeg bytes"));
  for (ui::Hyperlink link : {p.最小化, p.关闭}) {
    EXPECT_EQ(link.backColour(), 0x00112233u) << link.name();
    EXPECT_EQ(link.textColour(), 0x00778899u) << link.name();
    EXPECT_EQ(link.hoverColour(), rgb(192, 192, 192)) << link.name();
  }
  for (ui::Label edge : {p.标签_右边框, p.标签_左边框, p.标签_下边框, p.标签_上边框, p.标签_标签边框}) {
    EXPECT_EQ(edge.backColour(), 0x00445566u) << edge.name();
  }
  for (ui::TransparentLabel line : {p.标题, p.标签_作者, p.标签_进度提示}) {
    EXPECT_EQ(line.textColour(), 0x00778899u) << line.name();
  }
  EXPECT_EQ(p.标签_进度.gradient(), (ui::Gradient{2, {0x00010203, ui::kTransparentColour, 0x00070809}}));
  EXPECT_EQ(p.标签_进度背景.gradient(), (ui::Gradient{1, {0x000A0B0C, 0x000D0E0F, 0x00101112}}));
  EXPECT_EQ(p.标题.text(), "我的课件");
  EXPECT_EQ(p.标签_作者.text(), "某人");
}

}  // namespace
