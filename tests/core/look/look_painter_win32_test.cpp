// The look's painter drawn into memory: colours at their places, both gradient directions, transparent
// bar colours, the stretched picture, the lit close button.
#include "core/look/look_painter_win32.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstdlib>
#include <optional>

namespace {

namespace L = player_layout;

constexpr Colour rgb(int r, int g, int b) { return player_layout::rgb(r, g, b); }

// A 350 x 150 top-down 32-bit bitmap the painter draws into.
class Canvas {
 public:
  Canvas() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = L::kWidth;
    info.bmiHeader.biHeight = -L::kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  Colour at(int x, int y) const {
    GdiFlush();
    std::uint32_t p = bits_[y * L::kWidth + x];  // 0x00RRGGBB in memory order B, G, R
    return rgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Pixels of the box that are close to the colour.
  int count(const L::Box& box, Colour c, int tolerance = 24) const {
    int n = 0;
    for (int y = box.y; y < box.y + box.height; ++y) {
      for (int x = box.x; x < box.x + box.width; ++x) n += similar(at(x, y), c, tolerance);
    }
    return n;
  }
  static bool similar(Colour a, Colour b, int tolerance) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    }
    return true;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  std::uint32_t* bits_ = nullptr;
};

std::string hex(Colour c) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", c);
  return text;
}

#define EXPECT_COLOUR_NEAR(canvas, x, y, colour, tolerance)                                            \
  EXPECT_TRUE(Canvas::similar((canvas).at(x, y), colour, tolerance))                                   \
      << "at " << (x) << "," << (y) << ": " << hex((canvas).at(x, y)) << " instead of " << hex(colour)

look::PlayerView fullBar() {
  look::PlayerView view;
  view.title = "Title";
  view.caption = "Caption";
  view.author = "Author";
  view.barWidth = L::kBar.width;
  return view;
}

PlainPlayerAppearance distinctLook() {
  PlainPlayerAppearance look;
  look.backColorValue = rgb(10, 20, 200);
  look.borderColorValue = rgb(250, 0, 0);
  look.textColorValue = rgb(0, 0, 0);
  look.barColorValues[0] = rgb(0, 255, 0);
  look.barColorValues[1] = rgb(255, 255, 0);
  look.barColorValues[2] = rgb(0, 0, 255);
  look.barBackColorValues[0] = rgb(255, 0, 255);
  look.barBackColorValues[1] = rgb(0, 255, 255);
  look.barBackColorValues[2] = rgb(128, 0, 0);
  return look;
}

TEST(LookPainter, BackgroundBordersAndTextSitWhereTheLayoutPutsThem) {
  Canvas canvas;
  PlainPlayerAppearance look = distinctLook();
  look::paintPlayerWindow(canvas.dc(), look, look::LookPicture(), fullBar());
  for (auto [x, y] : {std::pair{10, 90}, {300, 130}, {100, 27}}) EXPECT_COLOUR_NEAR(canvas, x, y, look.backColorValue, 0);
  for (auto [x, y] : {std::pair{0, 0}, {175, 1}, {175, 21}, {175, 22}, {175, 148}, {175, 149}, {0, 75}, {1, 75},
                      {348, 75}, {349, 75}}) {
    EXPECT_COLOUR_NEAR(canvas, x, y, look.borderColorValue, 0);
  }
  EXPECT_GT(canvas.count(L::kTitle, look.textColorValue, 60), 10) << "the title is not drawn";
  EXPECT_GT(canvas.count(L::kCaption, look.textColorValue, 60), 10) << "the caption is not drawn";
  EXPECT_GT(canvas.count(L::kAuthor, look.textColorValue, 60), 10) << "the author is not drawn";
  // Minimise and close sit on the background colour; the close glyph lights up under the mouse.
  EXPECT_COLOUR_NEAR(canvas, 309, 3, look.backColorValue, 0);
  EXPECT_EQ(canvas.count(L::kClose, L::kLinkHoverColour, 8), 0);
  look::PlayerView hot = fullBar();
  hot.hot = L::Part::kClose;
  look::paintPlayerWindow(canvas.dc(), look, look::LookPicture(), hot);
  EXPECT_GT(canvas.count(L::kClose, L::kLinkHoverColour, 8), 5);
}

// "_" and "×" sit where the window's Chinese face puts them; in a plain Wine prefix another face
// draws them elsewhere. The test then skips, but the end-to-end harness runs it in a prefix with
// the fonts set up and sets TERVALO_NEED_FONTS, so that it cannot skip there.
bool windowFaceHasChineseGlyphs() {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"微软雅黑");
  HGDIOBJ old = SelectObject(dc, font);
  WORD glyph = 0xFFFF;
  GetGlyphIndicesW(dc, L"微", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return glyph != 0xFFFF;
}

TEST(LookPainter, MinimiseAndCloseTakeTheirOwnColourWhereTheViewGivesOne) {
  if (!windowFaceHasChineseGlyphs()) {
    if (std::getenv("TERVALO_NEED_FONTS")) FAIL() << "\"微软雅黑\" has no Chinese glyphs in this prefix";
    GTEST_SKIP() << "\"微软雅黑\" has no Chinese glyphs in this prefix";
  }
  const Colour grey = rgb(128, 128, 128), text = rgb(0, 0, 0);
  struct Case {
    const char* name;
    std::optional<Colour> linkColour;
    L::Part hot;
    Colour minimise, close;
  };
  const Case cases[] = {
      {"the player: the text colour", std::nullopt, L::Part::kBackground, text, text},
      {"a colour of their own", grey, L::Part::kBackground, grey, grey},
      {"the mouse over close", grey, L::Part::kClose, grey, L::kLinkHoverColour},
      {"the mouse over minimise", grey, L::Part::kMinimise, L::kLinkHoverColour, grey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    look::PlayerView view = fullBar();
    view.linkColour = c.linkColour;
    view.hot = c.hot;
    look::paintPlayerWindow(canvas.dc(), distinctLook(), look::LookPicture(), view);
    EXPECT_GT(canvas.count(L::kMinimise, c.minimise, 8), 3);
    EXPECT_GT(canvas.count(L::kClose, c.close, 8), 5);
    for (Colour other : {text, grey, L::kLinkHoverColour}) {
      if (other != c.minimise) EXPECT_EQ(canvas.count(L::kMinimise, other, 8), 0) << hex(other);
      if (other != c.close) EXPECT_EQ(canvas.count(L::kClose, other, 8), 0) << hex(other);
    }
  }
}

TEST(LookPainter, BarGradientsRunInTheirDirectionsThroughThreeColours) {
  Canvas canvas;
  PlainPlayerAppearance look = distinctLook();
  const Colour* c = look.barColorValues;
  const int mid = L::kBar.x + L::kBar.width / 2, middleRow = L::kBar.y + L::kBar.height / 2;
  look.barModeValue = 1;
  look::paintPlayerWindow(canvas.dc(), look, look::LookPicture(), fullBar());
  EXPECT_COLOUR_NEAR(canvas, mid, L::kBar.y, c[0], 24);
  EXPECT_COLOUR_NEAR(canvas, mid, middleRow, c[1], 24);
  EXPECT_COLOUR_NEAR(canvas, mid, L::kBar.y + L::kBar.height - 1, c[2], 24);

  look.barModeValue = 2;
  look::paintPlayerWindow(canvas.dc(), look, look::LookPicture(), fullBar());
  EXPECT_COLOUR_NEAR(canvas, L::kBar.x, middleRow, c[0], 24);
  EXPECT_COLOUR_NEAR(canvas, mid, middleRow, c[1], 24);
  EXPECT_COLOUR_NEAR(canvas, L::kBar.x + L::kBar.width - 1, middleRow, c[2], 24);

  // A half-drawn bar leaves the bar's background visible beyond it; its middle row is its second colour.
  look::PlayerView half = fullBar();
  half.barWidth = L::kPreviewBarWidth;
  look::paintPlayerWindow(canvas.dc(), look, look::LookPicture(), half);
  EXPECT_COLOUR_NEAR(canvas, L::kBar.x + 200, middleRow, look.barBackColorValues[1], 24);
  EXPECT_COLOUR_NEAR(canvas, L::kBar.x + L::kPreviewBarWidth - 1, middleRow, c[2], 24);
}

TEST(LookPainter, TransparentBarColoursShowWhatLiesBelow) {
  Canvas canvas;
  PlainPlayerAppearance look = distinctLook();
  const int middleRow = L::kBar.y + L::kBar.height / 2;
  // The bar fades out towards its transparent middle colour, where the background's gradient shows.
  look.barModeValue = 2;
  look.barColorValues[1] = kTransparentBarColour;
  look::paintPlayerWindow(canvas.dc(), look, look::LookPicture(), fullBar());
  EXPECT_COLOUR_NEAR(canvas, L::kBar.x, middleRow, look.barColorValues[0], 24);
  EXPECT_COLOUR_NEAR(canvas, L::kBar.x + L::kBar.width / 2, middleRow, look.barBackColorValues[1], 24);
  EXPECT_COLOUR_NEAR(canvas, L::kBar.x + L::kBar.width - 1, middleRow, look.barColorValues[2], 24);

  // Everything transparent: the window's own background colour inside the bar's sunken edge.
  for (Colour& colour : look.barColorValues) colour = kTransparentBarColour;
  for (Colour& colour : look.barBackColorValues) colour = kTransparentBarColour;
  look::paintPlayerWindow(canvas.dc(), look, look::LookPicture(), fullBar());
  EXPECT_COLOUR_NEAR(canvas, L::kBar.x + 100, middleRow, look.backColorValue, 0);
  EXPECT_FALSE(Canvas::similar(canvas.at(L::kBarBackground.x, middleRow), look.backColorValue, 0)) << "no sunken edge";
}

// A 2 x 1 bitmap file: a red pixel, then a blue one.
ByteSet twoPixelBmp() {
  ByteSet b = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                         // file header
               40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0,  // info header
               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
               0, 0, 255, 255, 0, 0, 0, 0};  // rows of B, G, R padded to four bytes
  return b;
}

TEST(LookPainter, PictureIsStretchedOverTheBackground) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  {
    Canvas canvas;
    PlainPlayerAppearance look = distinctLook();
    look::LookPicture picture(twoPixelBmp());
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture.width(), 2);
    look::paintPlayerWindow(canvas.dc(), look, picture, fullBar());
    EXPECT_COLOUR_NEAR(canvas, 10, 90, rgb(255, 0, 0), 40);
    EXPECT_COLOUR_NEAR(canvas, 300, 130, rgb(0, 0, 255), 40);
    // Bytes that are no picture draw nothing: the colour stays.
    look::LookPicture broken(bytesOf("no picture at all"));
    EXPECT_TRUE(broken.empty());
  }
  CoUninitialize();
}

}  // namespace
