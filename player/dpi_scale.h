// The player's layout is in pixels at 96 DPI; a screen of more DPI gets it scaled, as the main
// program's windows are: places, sizes and font heights, and the mouse's points back again.
#pragma once

#include "core/look/player_layout.h"

namespace dpi {

inline constexpr int kBaseDpi = 96;

// A layout value on a screen of this DPI, rounded to the nearest pixel (half away from zero).
int scaled(int value, int screenDpi);

// A screen point back in layout pixels.
int unscaled(int screenValue, int screenDpi);

player_layout::Box scaled(const player_layout::Box& box, int screenDpi);
player_layout::FontSpec scaled(const player_layout::FontSpec& font, int screenDpi);

// A DPI the system gave, or 96 where it gave none that makes sense.
int sane(int screenDpi);

}  // namespace dpi
