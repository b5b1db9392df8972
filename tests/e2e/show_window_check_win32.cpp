// The show window under Wine without the slide engine: a deck of three solid-colour slides (the
// first with a wiped build, the second fading in, the third pushed in), drawn by a fake drawing
// that fills each picture with its slide's colour. run_show_window.sh drives it with keys and
// clicks and reads the screen.
#include <windows.h>

#include <cstdio>
#include <optional>

#include "show/program/show_window_win32.h"
#include "show/slideshow/show_arguments.h"


using namespace show;

class ColourDeck final : public ShowDeck {
 public:
  int shownAtOrAfter(std::size_t deckIndex) const override {
    return deckIndex < static_cast<std::size_t>(shownSlideCount()) ? static_cast<int>(deckIndex) : -1;
  }
  int shownSlideCount() const override { return 3; }
  SlideBuilds builds(int shown) const override {
    SlideBuilds b;
    if (shown == 0) {
      ClickStep s;
      s.effect = ClickStep::Effect::kWipe;
      s.durationSeconds = 1;
      b.steps.push_back(s);
      b.clicks = 1;
    }
    return b;
  }
  SlideTiming timing(int shown) const override {
    SlideTiming t;
    if (shown == 1) t = {TransitionKind::kFade, {}, 1, -1};
    if (shown == 2) t = {TransitionKind::kPush, {}, 0.5, -1};
    return t;
  }
  double slideWidth() const override { return 12192000; }
  double slideHeight() const override { return 6858000; }
  DisplayList layout(int shown, TextMeasurer&, int clickState) const override {
    static const Argb colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    DisplayList list{slideWidth(), slideHeight(), {}, {}};
    show::FillPath fill;
    fill.brush = SolidBrush{colours[shown == 0 ? (clickState == 0 ? 0 : 1) : shown + 1]};
    list.items.push_back(fill);
    return list;
  }
};

class NoMeasurer final : public TextMeasurer {
 public:
  FontMetrics metrics(const FontFace&) override { return {}; }
  std::vector<double> advances(const FontFace&, std::u16string_view t) override { return std::vector<double>(t.size()); }
  std::vector<bool> breaksAfter(std::u16string_view t) override { return std::vector<bool>(t.size()); }
};

class ColourDrawing final : public program::ShowDrawing {
 public:
  TextMeasurer& measurer() override { return measurer_; }
  program::UniqueBitmap paint(const DisplayList& list, int width, int height) override {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    program::UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const Argb argb = std::get<SolidBrush>(std::get<show::FillPath>(list.items.at(0)).brush).colour;
    auto* p = static_cast<std::uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) p[i] = argb;  // BGRA in memory: 0xAARRGGBB little-endian
    ++painted;
    return bitmap;
  }
  int painted = 0;

 private:
  NoMeasurer measurer_;
};

// DECK [START] as the show program reads it; the deck's name itself is not read.
int main(int argc, char** argv) {
  std::optional<ShowArguments> args = parseShowArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!args) return program::kShowUsage;
  ColourDeck deck;
  ColourDrawing drawing;
  const int status = program::runShowOnDeck(deck, args->startSlide, drawing);
  std::printf("status %d, pictures drawn %d\n", status, drawing.painted);
  return status;
}
