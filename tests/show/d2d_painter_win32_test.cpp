// The Direct2D painter drawing hand-built lists onto a bitmap, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "show/render/d2d_painter_win32.h"
#include "show/render/slide_canvas_win32.h"
#include "show/render/wic_images_win32.h"

namespace show::render {
namespace {

// A slide of 2 000 000 x 1 000 000 EMU onto 200 x 100 pixels: 10 000 EMU a pixel.
constexpr double kEmu = 10000;
// Colours are ARGB with alpha in the top byte; all are opaque.
constexpr Argb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

// Corners go top-left, top-right, bottom-right, bottom-left: one point for each verb except the
// close.
Path box(double x, double y, double w, double h) {
  return Path{{PathVerb::kMove, PathVerb::kLine, PathVerb::kLine, PathVerb::kLine, PathVerb::kClose},
              {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
}
// Takes pixel coordinates and scales them by kEmu, so pixelBox(10, 10, 40, 40) spans EMU 100 000
// to 500 000 on each axis.
Path pixelBox(double x, double y, double w, double h) { return box(x * kEmu, y * kEmu, w * kEmu, h * kEmu); }
Rect pixelRect(double x, double y, double w, double h) { return {x * kEmu, y * kEmu, w * kEmu, h * kEmu}; }

// A picture encoded as PNG: width x 1 pixels of the given colours.
std::vector<std::uint8_t> pngOf(IWICImagingFactory* wic, const std::vector<Argb>& colours) {
  std::vector<std::uint8_t> pixels;
  // Each colour is stored low byte first, giving blue, green, red, alpha in memory; the row stride
  // is four bytes a pixel.
  for (Argb c : colours) pixels.insert(pixels.end(), {std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16), std::uint8_t(c >> 24)});
  Outcome<ComPtr<IWICBitmap>> bitmap = bitmapFromPixels(wic, UINT(colours.size()), 1, UINT(colours.size() * 4), pixels);
  // The PNG goes through a temporary file because writePng takes a file name; the file is read
  // back byte by byte and deleted, and a failed write leaves the returned bytes empty.
  wchar_t folder[MAX_PATH], name[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  GetTempFileNameW(folder, L"png", 0, name);
  EXPECT_TRUE(bitmap && writePng(wic, bitmap->get(), name));
  std::vector<std::uint8_t> bytes;
  if (FILE* f = _wfopen(name, L"rb")) {
    for (int c; (c = fgetc(f)) != EOF;) bytes.push_back(std::uint8_t(c));
    fclose(f);
  }
  DeleteFileW(name);
  return bytes;
}

// Sixteen pixels, the left half of one colour and the right of another, so that smoothing at the
// crop's edge stays within a pixel of it.
std::vector<Argb> halves(Argb left, Argb right) {
  // Eight pixels of the left colour, then eight of the right.
  std::vector<Argb> pixels(16, left);
  std::fill(pixels.begin() + 8, pixels.end(), right);
  return pixels;
}

// An enhanced metafile that fills its frame's left half red: its frame is the reference device's
// 100 x 100 pixels in hundredths of a millimetre.
std::vector<std::uint8_t> halfRedEmf() {
  // The frame turns 100 reference pixels into hundredths of a millimetre: with a 508 mm wide
  // screen of 1920 pixels, MulDiv(100, 50800, 1920) gives 2646.
  HDC screen = GetDC(nullptr);
  const RECT frame{0, 0, MulDiv(100, GetDeviceCaps(screen, HORZSIZE) * 100, GetDeviceCaps(screen, HORZRES)),
                   MulDiv(100, GetDeviceCaps(screen, VERTSIZE) * 100, GetDeviceCaps(screen, VERTRES))};
  ReleaseDC(nullptr, screen);
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // Only the left 50 of the 100 reference pixels are filled; the right half is never drawn, so it
  // stays transparent and the canvas's white shows through.
  const RECT half{0, 0, 50, 100};
  FillRect(dc, &half, red);
  DeleteObject(red);
  HENHMETAFILE emf = CloseEnhMetaFile(dc);
  // The first call with no buffer returns the size; the second fills the buffer of that size.
  std::vector<std::uint8_t> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
  GetEnhMetaFileBits(emf, UINT(bytes.size()), bytes.data());
  DeleteEnhMetaFile(emf);
  return bytes;
}

// A pixel of the 200 x 100 canvas and the colour it should have after drawing.
struct Probe {
  int x, y;
  Argb expected;
};
// A named list of items to draw, built from the WIC factory so picture cases can encode their
// images, and the pixels to check afterwards.
struct Case {
  const char* name;
  std::function<std::vector<DisplayItem>(IWICImagingFactory*)> items;
  std::vector<Probe> probes;
};

// Under Wine, Direct2D draws through Direct3D and needs a display: without one the canvas cannot
// be made and the tests skip, except in the run that provides a display and sets TERVALO_NEED_DISPLAY.
struct D2dPainterTest : ::testing::Test {
  // COM is started before the factories are made; the canvas is 200 x 100 pixels, matching the 10
  // 000 EMU a pixel the helpers assume.
  void SetUp() override {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    factories = RenderFactories::create();
    ASSERT_TRUE(factories.valid());
    Outcome<SlideCanvas> made = SlideCanvas::create(factories, 200, 100);
    if (!made) {
      // The failure text carries the system error code so a missing display can be told apart from
      // other failures.
      const std::string why = made.failure().what + " (" + std::to_string(made.failure().systemError) + ")";
      if (std::getenv("TERVALO_NEED_DISPLAY")) FAIL() << why;
      GTEST_SKIP() << why;
    }
    canvas = std::make_unique<SlideCanvas>(std::move(*made));
  }

  // Copies one pixel as four BGRA bytes (stride 4, buffer 4) and reassembles it as ARGB.
  Argb pixel(int x, int y) {
    BYTE bgra[4];
    const WICRect at{x, y, 1, 1};
    EXPECT_TRUE(SUCCEEDED(canvas->bitmap()->CopyPixels(&at, 4, 4, bgra)));
    return (Argb{bgra[3]} << 24) | (bgra[2] << 16) | (bgra[1] << 8) | bgra[0];
  }

  RenderFactories factories;
  std::unique_ptr<SlideCanvas> canvas;
};

// Every channel, alpha included, must lie within the tolerance; one channel out is enough to fail.
bool closeTo(Argb a, Argb b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

// All cases share one canvas: probes that expect white where an earlier case drew, such as (10,
// 10) after the red square, hold only because each draw starts from a white canvas. A 10-pixel pen
// with dashes of {2, 2} gives 20 pixels on and 20 off, so x 10 and 50 are ink and 30 is gap;
// cropping away the left half leaves only blue across the picture's 100 pixels; an all-ones
// pattern is all foreground, a zero pattern all background.
TEST_F(D2dPainterTest, DrawsEachKindOfItem) {
  const Case cases[] = {
      {"solid rectangle", [](auto*) { return std::vector<DisplayItem>{FillPath{pixelBox(10, 10, 40, 40), {}, SolidBrush{kRed}}}; },
       {{30, 30, kRed}, {60, 30, kWhite}, {5, 5, kWhite}}},
      {"moved by its transform",
       [](auto*) { return std::vector<DisplayItem>{FillPath{pixelBox(0, 0, 20, 20), {1, 0, 0, 1, 100 * kEmu, 50 * kEmu}, SolidBrush{kBlue}}}; },
       {{110, 60, kBlue}, {10, 10, kWhite}}},
      {"gradient along x",
       [](auto*) { return std::vector<DisplayItem>{FillPath{pixelBox(0, 0, 200, 100), {}, LinearBrush{{{0, kRed}, {1, kBlue}}, 0, pixelRect(0, 0, 200, 100)}}}; },
       {{1, 50, kRed}, {198, 50, kBlue}, {100, 50, 0xFF800080}}},
      {"gradient downwards",
       [](auto*) { return std::vector<DisplayItem>{FillPath{pixelBox(0, 0, 200, 100), {}, LinearBrush{{{0, kRed}, {1, kBlue}}, 90, pixelRect(0, 0, 200, 100)}}}; },
       {{100, 1, kRed}, {100, 98, kBlue}}},
      {"radial from the centre",
       [](auto*) { return std::vector<DisplayItem>{FillPath{pixelBox(0, 0, 100, 100), {}, RadialBrush{{{0, kRed}, {1, kBlue}}, pixelRect(0, 0, 100, 100), {50 * kEmu, 50 * kEmu}}}}; },
       {{50, 50, kRed}, {1, 1, kBlue}}},
      {"axis-aligned clip",
       [](auto*) { return std::vector<DisplayItem>{PushClip{pixelBox(0, 0, 100, 100), {}}, FillPath{pixelBox(0, 0, 200, 100), {}, SolidBrush{kGreen}}, PopClip{}}; },
       {{50, 50, kGreen}, {150, 50, kWhite}}},
      {"clip to a triangle",
       [](auto*) {
         // The hypotenuse runs from (200, 0) to (0, 100) pixels, so (20, 20) is inside the
         // triangle and (180, 80) outside.
         Path triangle{{PathVerb::kMove, PathVerb::kLine, PathVerb::kLine, PathVerb::kClose}, {{0, 0}, {200 * kEmu, 0}, {0, 100 * kEmu}}};
         return std::vector<DisplayItem>{PushClip{triangle, {}}, FillPath{pixelBox(0, 0, 200, 100), {}, SolidBrush{kGreen}}, PopClip{}};
       },
       {{20, 20, kGreen}, {180, 80, kWhite}}},
      {"dashed stroke",
       [](auto*) {
         Path line{{PathVerb::kMove, PathVerb::kLine}, {{0, 50 * kEmu}, {200 * kEmu, 50 * kEmu}}};
         return std::vector<DisplayItem>{StrokePath{line, {}, Pen{kBlack, 10 * kEmu, {2, 2}, LineCap::kFlat, LineJoin::kMiter}}};
       },
       {{10, 50, kBlack}, {30, 50, kWhite}, {50, 50, kBlack}, {10, 60, kWhite}}},
      {"picture cropped to its right half",
       [](IWICImagingFactory* wic) {
         auto png = std::make_shared<ImageData>(ImageData{pngOf(wic, halves(kRed, kBlue)), "media/image1.png"});
         return std::vector<DisplayItem>{DrawImage{png, {0.5, 0, 0, 0}, pixelRect(0, 0, 100, 100), {}, 1}};
       },
       {{10, 50, kBlue}, {90, 50, kBlue}, {150, 50, kWhite}}},
      {"picture brush stretched",
       [](IWICImagingFactory* wic) {
         auto png = std::make_shared<ImageData>(ImageData{pngOf(wic, halves(kRed, kBlue)), "media/image2.png"});
         return std::vector<DisplayItem>{FillPath{pixelBox(0, 0, 200, 100), {}, PictureBrush{png, {}, pixelRect(0, 0, 200, 100)}}};
       },
       {{10, 50, kRed}, {190, 50, kBlue}}},
      {"pattern of foreground and background",
       [](auto*) { return std::vector<DisplayItem>{FillPath{pixelBox(0, 0, 200, 100), {}, PatternBrush{~0ull, kGreen, kRed}}, FillPath{pixelBox(100, 0, 100, 100), {}, PatternBrush{0, kGreen, kRed}}}; },
       {{50, 50, kGreen}, {150, 50, kRed}}},
      {"metafile with a transparent half",
       [](auto*) {
         auto emf = std::make_shared<ImageData>(ImageData{halfRedEmf(), "media/image3.emf"});
         return std::vector<DisplayItem>{DrawMetafile{emf, {}, pixelRect(0, 0, 100, 100), {}}};
       },
       {{20, 50, kRed}, {80, 50, kWhite}}},
      {"a broken picture costs only itself",
       [](auto*) {
         auto broken = std::make_shared<ImageData>(ImageData{{1, 2, 3}, "media/broken.png"});
         return std::vector<DisplayItem>{DrawImage{broken, {}, pixelRect(0, 0, 100, 100), {}, 1}, DrawMetafile{broken, {}, pixelRect(0, 0, 100, 100), {}},
                                         FillPath{pixelBox(0, 0, 50, 50), {}, SolidBrush{kRed}}};
       },
       {{20, 20, kRed}, {80, 80, kWhite}}},
  };
  for (const Case& c : cases) {
    // The list's size is the canvas's in EMU, so items given in pixel-scaled EMU land on those
    // pixels.
    DisplayList list{200 * kEmu, 100 * kEmu, c.items(factories.wic.get())};
    ASSERT_TRUE(canvas->draw(list)) << c.name;
    for (const Probe& p : c.probes) {
      const Argb got = pixel(p.x, p.y);
      // A tolerance of 40 a channel absorbs antialiasing and gradient interpolation, e.g. the
      // mid-gradient 0x800080.
      EXPECT_TRUE(closeTo(got, p.expected, 40)) << c.name << " at (" << p.x << ", " << p.y << "): " << std::hex << got
                                             << " instead of " << p.expected;
    }
  }
}

// Text sits on its baseline: ink above the origin's line, none far below it, and a highlight
// behind the text covers the measured width.
TEST_F(D2dPainterTest, DrawsTextOnItsBaseline) {
  // The origin is at pixel (20, 60), so the baseline is row 60; the font face has an empty name.
  DrawTextRun text{u"HH", FontFace{u"", 40}, {20 * kEmu, 60 * kEmu}, {}, kBlack, kGreen, 80 * kEmu};
  ASSERT_TRUE(canvas->draw(DisplayList{200 * kEmu, 100 * kEmu, {text}}));
  int inkAbove = 0, inkBelow = 0, green = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      const Argb p = pixel(x, y);
      // Rows above 60 count as above the baseline; near-black pixels below it would mean the text
      // was placed by its top instead.
      if (closeTo(p, kBlack, 60)) (y < 60 ? inkAbove : inkBelow) += 1;
      if (closeTo(p, kGreen, 40)) green += 1;
    }
  }
  EXPECT_GT(inkAbove, 100);
  EXPECT_LT(inkBelow, 5);
  // (95, 45) lies inside the highlighted run, where it shows either green background or black ink.
  EXPECT_TRUE(closeTo(pixel(95, 45), kGreen, 40) || closeTo(pixel(95, 45), kBlack, 60));
  // (150, 45) is past the two letters and the highlight, so it must stay white.
  EXPECT_TRUE(closeTo(pixel(150, 45), kWhite, 10));
  EXPECT_GT(green, 100);
}

}  // namespace
}  // namespace show::render
