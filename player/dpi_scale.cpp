// Scaling the 96-DPI layout to a screen's DPI and back.
#include "player/dpi_scale.h"

#include <cstdint>

namespace dpi {
namespace {

// Far beyond any monitor (800 %); a larger answer is a mistake of the system.
constexpr int kMaxDpi = 768;

// value * numerator / denominator, rounded half away from zero, as MulDiv rounds.
int mulDiv(int value, int numerator, int denominator) {
  const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  const std::int64_t half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

int sane(int screenDpi) { return screenDpi >= kBaseDpi / 2 && screenDpi <= kMaxDpi ? screenDpi : kBaseDpi; }

int scaled(int value, int screenDpi) { return mulDiv(value, sane(screenDpi), kBaseDpi); }

int unscaled(int screenValue, int screenDpi) { return mulDiv(screenValue, kBaseDpi, sane(screenDpi)); }

player_layout::Box scaled(const player_layout::Box& box, int screenDpi) {
  // The far edge is scaled itself, so boxes that touch at 96 DPI still touch.
  const int x = scaled(box.x, screenDpi), y = scaled(box.y, screenDpi);
  return {x, y, scaled(box.x + box.width, screenDpi) - x, scaled(box.y + box.height, screenDpi) - y};
}

player_layout::FontSpec scaled(const player_layout::FontSpec& font, int screenDpi) {
  return {font.face, scaled(font.height, screenDpi), font.bold};
}

}  // namespace dpi
