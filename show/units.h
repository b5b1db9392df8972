// Units the slide files measure in, shared by the engine's parts.
#pragma once

#include <numbers>

namespace show {

constexpr double kEmuPerPoint = 12700;   // 914400 EMU to the inch, 72 points to the inch
constexpr double kShare = 100000.0;      // a percentage value of 100000 is 100 %
constexpr double kPi = std::numbers::pi;

}  // namespace show
