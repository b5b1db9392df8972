// A text measurer with fixed metrics: half an em per ASCII unit, a whole em for the rest.
#pragma once

#include "show/text_measure.h"

namespace show {

class FixedMeasurer : public TextMeasurer {
 public:
  FontMetrics metrics(const FontFace&) override { return FontMetrics{0.8, 0.2, 0}; }
  std::vector<double> advances(const FontFace& font, std::u16string_view text) override {
    std::vector<double> out;
    for (char16_t c : text) out.push_back(font.size * (c < 0x80 ? 0.5 : 1.0));
    return out;
  }
  std::vector<bool> breaksAfter(std::u16string_view text) override {
    std::vector<bool> out;
    for (char16_t c : text) out.push_back(c == u' ' || c >= 0x2E80);
    return out;
  }
};

}  // namespace show
