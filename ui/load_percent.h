// The percentage a web-browser box reports while it loads, from the browser's own progress values.
#pragma once

#include <cstdint>

namespace ui {

// progress x 100 / maximum, rounded as the system's multiply-divide (MulDiv) rounds: to the nearest
// whole number, halves away from zero. A maximum of 0, and a negative progress (the browser's mark
// of a finished load), give 100; the result is kept within 0 to 100.
int loadPercent(std::int32_t progress, std::int32_t maximum);

}  // namespace ui
