// Colours as values and the standard's colour transforms, each a small named rule.
#pragma once

#include <optional>
#include <string_view>

#include "show/display_list.h"

namespace show {

// sRGB channels and alpha, each 0 to 1.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

struct Hsl {
  double h = 0, s = 0, l = 0;  // hue in degrees [0, 360), saturation and luminance 0 to 1
};

Rgba rgbaOf(Argb argb);
Argb argbOf(const Rgba& colour);  // channels clamped and rounded
Hsl hslOf(const Rgba& colour);
Rgba rgbaOf(const Hsl& hsl, double alpha);
double linearOf(double srgb);  // the sRGB curve, undone
double srgbOf(double linear);

// Applies one transform element ("lumMod", "tint"...) whose val is value (thousandths of a percent
// for shares, 60000ths of a degree for hues). Unknown names leave the colour as it is.
Rgba applyColourTransform(const Rgba& colour, std::string_view name, double value);

// The standard's preset colour names ("aliceBlue", "dkGoldenrod"...), as 0xFFRRGGBB.
std::optional<Argb> presetColour(std::string_view name);
// A system colour by name ("windowText", "window"...), for files without lastClr.
std::optional<Argb> systemColour(std::string_view name);

}  // namespace show
