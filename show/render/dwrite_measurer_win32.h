// Text measured with DirectWrite: the faces' design metrics, advances with the system's font
// fallback, and line breaks by the platform's rules (Chinese ones included).
#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "show/render/dwrite_fonts_win32.h"
#include "show/text_measure.h"

namespace show::render {

class DwriteMeasurer : public TextMeasurer {
 public:
  // fonts outlives the measurer; the painter may share it.
  explicit DwriteMeasurer(DwriteFonts& fonts);
  ~DwriteMeasurer() override;

  FontMetrics metrics(const FontFace& font) override;
  std::vector<double> advances(const FontFace& font, std::u16string_view text) override;
  std::vector<bool> breaksAfter(std::u16string_view text) override;

 private:
  DwriteFonts& fonts_;
  ComPtr<IDWriteTextAnalyzer> analyzer_;
  std::map<std::tuple<std::u16string, bool, bool>, FontMetrics> metrics_;
};

}  // namespace show::render
