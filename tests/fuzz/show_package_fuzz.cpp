// Fuzz target: any bytes as a .pptx, opened and every slide laid out at every click state with fixed metrics.
#include <cmath>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "show/engine.h"

namespace {

// Lays text out from fixed numbers instead of real fonts, so the layout of a given input is the
// same on every run: default font metrics, equal advances, and a break allowed only after a space.
class FixedMeasurer : public show::TextMeasurer {
 public:
  show::FontMetrics metrics(const show::FontFace&) override { return show::FontMetrics{}; }
  std::vector<double> advances(const show::FontFace& font, std::u16string_view text) override {
    // Each UTF-16 unit advances half the font size, e.g. a 20-unit font gives "ab" a width of 10 +
    // 10 = 20.
    return std::vector<double>(text.size(), font.size / 2);
  }
  std::vector<bool> breaksAfter(std::u16string_view text) override {
    std::vector<bool> out;
    for (char16_t c : text) out.push_back(c == u' ');
    return out;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Outcome<show::Presentation> deck = show::Presentation::openBytes(std::vector<std::uint8_t>(data, data + size));
  if (!deck) {
    // A deck may be refused, but the refusal must carry a reason.
    fuzzCheck(!deck.failure().what.empty(), "a refused deck says why");
    return 0;
  }
  fuzzCheck(deck->slideWidth() > 0 && deck->slideHeight() > 0, "the slide size is positive");
  FixedMeasurer measurer;
  for (std::size_t slide : deck->shownSlides()) {
    show::SlideBuilds builds = deck->builds(slide);
    // Runs states -1 through builds.clicks, capped at 3, so a slide costs at most five layouts:
    // with clicks 0 it lays out states -1 and 0, and with clicks 9 it lays out states -1 to 3.
    for (int state = -1; state <= builds.clicks && state < 4; ++state) {
      show::DisplayList list = deck->layout(slide, measurer, state);
      fuzzCheck(!list.items.empty(), "every slide has at least its background");
    }
  }
  return 0;
}
