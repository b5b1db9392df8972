// The preview's pixels are the player's: the preview painter and the player's painter draw the
// same look into the same bitmap, pixel for pixel.
#include "designer/preview_painter.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "core/look/look_painter_win32.h"
#include "core/look/player_layout.h"
#include "designer/preview_window.h"

namespace {

namespace L = player_layout;

// The pixels draw leaves in a 32-bit bitmap of the player's size.
template <class Draw>
std::vector<std::uint32_t> pixelsOf(Draw draw) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = L::kWidth;
  // A negative height makes the bitmap top-down, so row y starts at y * kWidth in the bits, as the
  // tests below index them.
  info.bmiHeader.biHeight = -L::kHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  draw(dc);
  // GDI may batch drawing, so it is flushed before the bits are read; without this the copy could
  // miss the last strokes.
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> pixels(first, first + L::kWidth * L::kHeight);
  // The old object goes back into the DC before the bitmap is deleted, since GDI does not delete a
  // bitmap still selected into a DC.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

PlainPlayerAppearance designedLook() {
  PlainPlayerAppearance look;
  look.applySkinPreset(3);
  look.borderColorValue = RGB(255, 0, 0);
  look.textColorValue = RGB(0, 0, 255);
  look.barModeValue = 2;
  look.barColorValues[1] = RGB(255, 255, 0);
  look.barBackColorValues[2] = kTransparentBarColour;
  return look;
}

std::vector<std::uint32_t> previewPixels(const PlainPlayerAppearance& look, const PreviewTexts& texts,
                                         L::Part hot = L::Part::kBackground) {
  PreviewPainter preview;
  preview.show(look, texts);
  preview.setHot(hot);
  // paint takes the device context as an integer, so the HDC is cast to std::uintptr_t.
  return pixelsOf([&](HDC dc) { preview.paint(reinterpret_cast<std::uintptr_t>(dc), L::kWidth, L::kHeight); });
}

std::vector<std::uint32_t> playerPixels(const PlainPlayerAppearance& look, const PreviewTexts& texts,
                                        L::Part hot = L::Part::kBackground) {
  // The player's view is filled from the same texts plus kPreviewNote and kPreviewBarWidth, so
  // both painters get the same content and their pixels can be compared whole.
  return pixelsOf([&](HDC dc) {
    look::PlayerView view;
    view.title = texts.title;
    view.caption = std::string(kPreviewNote);
    view.author = texts.author;
    view.barWidth = L::kPreviewBarWidth;
    view.hot = hot;
    look::paintPlayerWindow(dc, look, look::LookPicture(), view);
  });
}

TEST(PreviewPainter, DrawsThePixelsThePlayerDraws) {
  PlainPlayerAppearance look = designedLook();
  // Once a text colour is chosen, the links take it, as the player draws them.
  PreviewTexts texts{"第二课 力与运动", "王老师", look.textColorValue};
  // Each lit part (none, close, minimise) is checked, so a hot-state drawing that differs between
  // the painters fails here.
  for (L::Part hot : {L::Part::kBackground, L::Part::kClose, L::Part::kMinimise}) {
    std::vector<std::uint32_t> ours = previewPixels(look, texts, hot);
    EXPECT_TRUE(ours == playerPixels(look, texts, hot)) << "with part " << static_cast<int>(hot) << " lit";
    // Something was drawn: the preset's background, RGB(0, 136, 255), in the window's lower right.
    EXPECT_EQ(ours[140 * L::kWidth + 300] & 0xFFFFFF, 0x0088FFu);  // the bitmap holds blue lowest
  }
}

TEST(PreviewPainter, LinksStillGreyDifferFromThePlayerOnlyInTheirOwnBoxes) {
  PlainPlayerAppearance look = designedLook();
  PreviewTexts texts{"第二课 力与运动", "王老师"};
  // Without a third value the link colour defaults to grey, which differs from the look's blue
  // text colour set in designedLook.
  ASSERT_EQ(texts.linkColour, RGB(128, 128, 128));
  std::vector<std::uint32_t> ours = previewPixels(look, texts), players = playerPixels(look, texts);
  int differing = 0, grey = 0;
  for (int y = 0; y < L::kHeight; ++y) {
    for (int x = 0; x < L::kWidth; ++x) {
      // Only the low 24 colour bits are compared; the top byte is masked off on both sides.
      std::uint32_t pixel = ours[y * L::kWidth + x] & 0xFFFFFF;
      if (pixel == (players[y * L::kWidth + x] & 0xFFFFFF)) continue;
      ++differing;
      grey += pixel == 0x808080u;
      ASSERT_TRUE(L::kMinimise.contains(x, y) || L::kClose.contains(x, y)) << "differs at " << x << "," << y;
    }
  }
  // Both bounds make sure the grey links really changed pixels, so the test cannot pass by drawing
  // nothing different.
  EXPECT_GT(differing, 10);
  EXPECT_GT(grey, 5) << "the glyphs' cores are not RGB(128, 128, 128)";
}

}  // namespace
