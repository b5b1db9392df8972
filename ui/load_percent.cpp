// A browser's load progress as a percentage.
#include "ui/load_percent.h"

#include <algorithm>

namespace ui {

int loadPercent(std::int32_t progress, std::int32_t maximum) {
  if (maximum == 0 || progress < 0) return 100;
  std::int64_t numerator = std::int64_t{progress} * 100;
  std::int64_t divisor = maximum;
  if (divisor < 0) {
    numerator = -numerator;
    divisor = -divisor;
  }
  // Half the divisor towards the sign of the result, then truncation: rounding half away from zero.
  std::int64_t half = divisor / 2;
  std::int64_t rounded = (numerator >= 0 ? numerator + half : numerator - half) / divisor;
  return static_cast<int>(std::clamp<std::int64_t>(rounded, 0, 100));
}

}  // namespace ui
