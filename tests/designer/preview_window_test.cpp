// The preview window: the player's window drawn whole by the player's painter, its place beside the
// main window, and what it is given to draw.
#include "designer/preview_window.h"

#include <gtest/gtest.h>

#include "designer_fixture.h"

namespace {

TEST(PreviewWindow, IsOnePaintedSurfaceOfThePlayersSize) {
  DesignerFixture f;
  PreviewWindow& p = f.preview();
  ui::WindowControl window = p.window.self();
  EXPECT_EQ((std::array{window.width(), window.height()}), (std::array{350, 150}));
  EXPECT_EQ(window.text(), "");
  EXPECT_FALSE(window.movableByBackground());
  EXPECT_EQ(p.window.owner(), &f.host);
  ui::PaintBox box = p.绘图框_预览;
  EXPECT_EQ((std::array{box.left(), box.top(), box.width(), box.height()}), (std::array{0, 0, 350, 150}));
  EXPECT_TRUE(p.window.painter(box.id()));
}

TEST(PreviewWindow, TitleAndAuthorLinesAreThoseOfThePlayer) {
  // The warnings of the skin page measure with these.
  PreviewLine title = previewTitleLine();
  EXPECT_EQ(title.font, (ui::Font{"微软雅黑", 14, true}));
  EXPECT_EQ(title.width, 300);
  PreviewLine author = previewAuthorLine();
  EXPECT_EQ(author.font, (ui::Font{"微软雅黑", 12, false}));
  EXPECT_EQ(author.width, 100);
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

TEST(PreviewWindow, DrawingGivesThePainterTheLookAndTheTexts) {
  DesignerFixture f;
  PreviewWindow& p = f.preview();
  PlainPlayerAppearance look;
  look.backColorValue = 0x00112233;
  look.borderColorValue = 0x00445566;
  look.textColorValue = 0x00778899;
  look.backPictureValue = bytesOf("jpeg bytes");
  look.barModeValue = 2;
  look.barColorValues[1] = ui::kTransparentColour;
  look.barBackColorValues[2] = 0x00101112;
  drawPreview(p, look, PreviewTexts{"我的课件", "某人"});
  const PlainPlayerAppearance& drawn = p.painter.look();
  EXPECT_EQ(drawn.backColorValue, 0x00112233u);
  EXPECT_EQ(drawn.borderColorValue, 0x00445566u);
  EXPECT_EQ(drawn.textColorValue, 0x00778899u);
  EXPECT_EQ(drawn.backPictureValue, bytesOf("jpeg bytes"));
  EXPECT_EQ(drawn.barModeValue, 2);
  EXPECT_EQ(drawn.barColorValues[1], ui::kTransparentColour);
  EXPECT_EQ(drawn.barBackColorValues[2], 0x00101112u);
  EXPECT_EQ(p.painter.texts(), (PreviewTexts{"我的课件", "某人"}));
  EXPECT_EQ(p.绘图框_预览.text(), "我的课件");
}

}  // namespace
