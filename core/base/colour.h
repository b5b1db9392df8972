// Colours as the system stores them.
#pragma once

#include <cstdint>

using Colour = std::uint32_t;  // COLORREF 0x00BBGGRR

// A bar colour that the player leaves transparent.
inline constexpr Colour kTransparentBarColour = 0xFF000000;
