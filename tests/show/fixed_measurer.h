// A TextMeasurer with fixed metrics for layout tests: ASCII 0.5 em, space 0.25 em, CJK and
// full-width forms 1 em (a surrogate pair: 1 em on its first unit); ascent 0.8, descent 0.2,
// no line gap; breaks after spaces and around CJK characters with a small version of the
// Chinese rules (no break before closing punctuation, none after opening punctuation).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "show/text/line_rules.h"
#include "show/text_measure.h"

namespace show_test {

inline constexpr double kPt = show::kEmuPerPoint;  // EMU in a point

class FixedMeasurer : public show::TextMeasurer {
 public:
  show::FontMetrics metrics(const show::FontFace& font) override {
    metricsFaces.push_back(font.family);
    return metricsOverride;
  }

  std::vector<double> advances(const show::FontFace& font, std::u16string_view text) override {
    ++advancesCalls;
    std::vector<double> out;
    for (char16_t c : text) out.push_back(ems(c) * font.size);
    return out;
  }

  std::vector<bool> breaksAfter(std::u16string_view text) override {
    std::vector<bool> out(text.size(), false);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      const char16_t c = text[i], next = text[i + 1];
      if (c >= 0xD800 && c <= 0xDBFF) continue;  // never inside a surrogate pair
      if (c == u' ') {
        out[i] = true;
      } else if ((isWide(c) || isWide(next)) && !isClosing(next) && !isOpening(c) && next != u' ') {
        out[i] = true;
      }
    }
    return out;
  }

  static double ems(char16_t c) {
    if (c == u' ') return 0.25;
    if (c >= 0xDC00 && c <= 0xDFFF) return 0;  // a pair's second unit
    return isWide(c) ? 1.0 : 0.5;
  }

  show::FontMetrics metricsOverride{0.8, 0.2, 0};
  int advancesCalls = 0;
  std::vector<std::u16string> metricsFaces;

 private:
  static bool isWide(char16_t c) { return c >= 0x2E80 && c != 0xFEFF; }
  static bool isClosing(char16_t c) { return std::u16string_view(u"，。、）」』！？；：”’》").find(c) != std::u16string_view::npos; }
  static bool isOpening(char16_t c) { return std::u16string_view(u"（「『“‘《").find(c) != std::u16string_view::npos; }
};

}  // namespace show_test
