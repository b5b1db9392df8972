// Reading speed of the slide engine (not a test; ctest does not run it): for each deck named on the
// command line, the time to open it and lay out every shown slide with fixed text metrics, so the
// figure is the engine's own work and not the platform's text layout.
//   show_read_bench [--passes N] DECK.pptx...
// Prints one row per deck: slides, ms to open, ms per slide for the first layout (parts parsed on
// first use) and for a second pass (parts already read), and the first figure in total per slide.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "show/engine.h"

namespace {

// Latin 0.5 em, blanks 0.25 em, everything wider 1 em; breaks after blanks and around wide characters.
class FixedMeasurer : public show::TextMeasurer {
 public:
  show::FontMetrics metrics(const show::FontFace&) override { return {0.8, 0.2, 0}; }
  std::vector<double> advances(const show::FontFace& font, std::u16string_view text) override {
    std::vector<double> out;
    out.reserve(text.size());
    for (char16_t c : text) out.push_back(font.size * (c == u' ' ? 0.25 : c >= 0x2E80 ? 1.0 : 0.5));
    return out;
  }
  std::vector<bool> breaksAfter(std::u16string_view text) override {
    std::vector<bool> out(text.size(), false);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) out[i] = text[i] == u' ' || text[i] >= 0x2E80 || text[i + 1] >= 0x2E80;
    return out;
  }
};

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct DeckTimes {
  std::size_t slides = 0;
  double openMs = 0;
  double firstLayoutMs = 0;   // every shown slide once, parts read on first use
  double repeatLayoutMs = 0;  // the best later pass
  std::size_t items = 0;      // display items, so a pass that does nothing shows
};

bool timeDeck(const std::string& path, int passes, DeckTimes& times) {
  FixedMeasurer measurer;
  auto start = std::chrono::steady_clock::now();
  Outcome<show::Presentation> deck = show::Presentation::open(path);
  times.openMs = millisecondsSince(start);
  if (!deck) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), deck.failure().what.c_str());
    return false;
  }
  times.slides = deck->shownSlides().size();
  for (int pass = 0; pass < passes; ++pass) {
    start = std::chrono::steady_clock::now();
    std::size_t items = 0;
    for (std::size_t slide : deck->shownSlides()) items += deck->layout(slide, measurer).items.size();
    double ms = millisecondsSince(start);
    if (pass == 0) {
      times.firstLayoutMs = ms;
      times.items = items;
    } else {
      times.repeatLayoutMs = pass == 1 ? ms : std::min(times.repeatLayoutMs, ms);
    }
  }
  return true;
}

std::string deckName(const std::string& path) {
  std::size_t end = path.rfind('/');
  if (end == std::string::npos) return path;
  std::size_t begin = path.rfind('/', end - 1);
  return path.substr(begin == std::string::npos ? 0 : begin + 1, end - (begin == std::string::npos ? 0 : begin + 1));
}

}  // namespace

int main(int argc, char** argv) {
  int passes = 3;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--passes" && i + 1 < argc) passes = std::max(1, std::atoi(argv[++i]));
    else paths.emplace_back(arg);
  }
  if (paths.empty()) {
    std::fprintf(stderr, "usage: show_read_bench [--passes N] DECK.pptx...\n");
    return 2;
  }
  std::printf("%-20s %6s %8s %12s %12s %10s %8s\n", "deck", "slides", "open ms", "first ms/sl", "again ms/sl",
              "read ms/sl", "items");
  int failed = 0;
  for (const std::string& path : paths) {
    DeckTimes t;
    if (!timeDeck(path, passes, t)) {
      ++failed;
      continue;
    }
    double n = static_cast<double>(std::max<std::size_t>(t.slides, 1));
    std::printf("%-20s %6zu %8.1f %12.2f %12.2f %10.2f %8zu\n", deckName(path).c_str(), t.slides, t.openMs,
                t.firstLayoutMs / n, t.repeatLayoutMs / n, (t.openMs + t.firstLayoutMs) / n, t.items);
  }
  return failed == 0 ? 0 : 1;
}
