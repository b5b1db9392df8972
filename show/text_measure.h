// The seam through which text layout learns how wide text is and where lines may break. The
// Windows side answers with the platform's layout engine; tests answer with fixed metrics.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "show/display_list.h"

namespace show {

struct FontMetrics {
  double ascent = 0.8;   // above the baseline, in ems
  double descent = 0.2;  // below it, in ems
  double lineGap = 0;    // added between lines at single spacing, in ems (see headerLineGap)
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;

  virtual FontMetrics metrics(const FontFace& font) = 0;
  // The advance of each UTF-16 unit of text in points (the trailing units of a cluster get 0),
  // with the platform's font fallback for characters the face lacks.
  virtual std::vector<double> advances(const FontFace& font, std::u16string_view text) = 0;
  // For each UTF-16 unit, whether a line may break after it (Chinese rules included).
  virtual std::vector<bool> breaksAfter(std::u16string_view text) = 0;
};

}  // namespace show
