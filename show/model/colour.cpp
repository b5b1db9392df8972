// The colour transforms: shares of HSL components, tint and shade in linear RGB, channel offsets.
#include "show/model/colour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "show/units.h"

namespace show {
namespace {

constexpr double kDegree = 60000.0;     // hues are in 60000ths of a degree

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double wrapHue(double h) {
  h = std::fmod(h, 360.0);
  // fmod keeps the sign of its input, so -30 becomes 330 and 720 becomes 0.
  return h < 0 ? h + 360.0 : h;
}

// Saturation and luminance are clamped and the hue wrapped. Alpha is carried over unchanged.
Rgba withHsl(const Rgba& c, double h, double s, double l) { return rgbaOf(Hsl{wrapHue(h), clamp01(s), clamp01(l)}, c.a); }

// v / kShare is the fraction the element's val stands for, and the result passes through withHsl's
// clamping.
Rgba lumMod(const Rgba& c, double v) { Hsl x = hslOf(c); return withHsl(c, x.h, x.s, x.l * v / kShare); }
Rgba lumOff(const Rgba& c, double v) { Hsl x = hslOf(c); return withHsl(c, x.h, x.s, x.l + v / kShare); }
Rgba lum(const Rgba& c, double v) { Hsl x = hslOf(c); return withHsl(c, x.h, x.s, v / kShare); }
Rgba satMod(const Rgba& c, double v) { Hsl x = hslOf(c); return withHsl(c, x.h, x.s * v / kShare, x.l); }
Rgba satOff(const Rgba& c, double v) { Hsl x = hslOf(c); return withHsl(c, x.h, x.s + v / kShare, x.l); }
Rgba sat(const Rgba& c, double v) { Hsl x = hslOf(c); return withHsl(c, x.h, v / kShare, x.l); }
Rgba hueMod(const Rgba& c, double v) { Hsl x = hslOf(c); return withHsl(c, x.h * v / kShare, x.s, x.l); }
// Hue offsets and absolute hues are in 60000ths of a degree, so hueOff 5400000 turns by 90
// degrees. hueMod scales the degrees directly.
Rgba hueOff(const Rgba& c, double v) { Hsl x = hslOf(c); return withHsl(c, x.h + v / kDegree, x.s, x.l); }
Rgba hue(const Rgba& c, double v) { Hsl x = hslOf(c); return withHsl(c, v / kDegree, x.s, x.l); }
// The value is ignored, and the hue turns by half a circle.
Rgba comp(const Rgba& c, double) { Hsl x = hslOf(c); return withHsl(c, x.h + 180, x.s, x.l); }

// Tint moves each linear channel towards white, shade towards black, by the share left over.
Rgba inLinear(const Rgba& c, double (*rule)(double, double), double v) {
  // Each colour channel is linearised, changed by the rule, then encoded back to sRGB, while alpha
  // is kept.
  return Rgba{srgbOf(rule(linearOf(c.r), v)), srgbOf(rule(linearOf(c.g), v)), srgbOf(rule(linearOf(c.b), v)), c.a};
}
// The fraction is the share of the colour kept. A full share leaves a channel as it is. Zero gives
// white for tint and black for shade. Half gives a linear 0.2 a tint of 0.6 or a shade of 0.1.
double tintChannel(double linear, double v) { return 1 - (1 - linear) * clamp01(v / kShare); }
double shadeChannel(double linear, double v) { return linear * clamp01(v / kShare); }
Rgba tint(const Rgba& c, double v) { return inLinear(c, tintChannel, v); }
Rgba shade(const Rgba& c, double v) { return inLinear(c, shadeChannel, v); }

Rgba alpha(const Rgba& c, double v) { return Rgba{c.r, c.g, c.b, clamp01(v / kShare)}; }
// Alpha is set, scaled or offset as a fraction, then clamped to 0 to 1.
Rgba alphaMod(const Rgba& c, double v) { return Rgba{c.r, c.g, c.b, clamp01(c.a * v / kShare)}; }
Rgba alphaOff(const Rgba& c, double v) { return Rgba{c.r, c.g, c.b, clamp01(c.a + v / kShare)}; }
// Inversion works on the sRGB channels directly, not on linear ones, and ignores the value.
Rgba inv(const Rgba& c, double) { return Rgba{1 - c.r, 1 - c.g, 1 - c.b, c.a}; }
// Luminance weights of the standard's gray transform (Rec. 601).
Rgba gray(const Rgba& c, double) {
  double y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
  return Rgba{y, y, y, c.a};
}
// The channel rules act on linear values, as the standard defines them in scRGB.
Rgba channel(const Rgba& c, int which, double (*rule)(double, double), double v) {
  double ch[3] = {c.r, c.g, c.b};
  // The fraction goes to the rule in linear light. The result is clamped before re-encoding, and
  // the other two channels stay as they are.
  ch[which] = srgbOf(clamp01(rule(linearOf(ch[which]), v / kShare)));
  return Rgba{ch[0], ch[1], ch[2], c.a};
}
double scaled(double x, double share) { return x * share; }
double offset(double x, double share) { return x + share; }
double setTo(double, double share) { return share; }
Rgba red(const Rgba& c, double v) { return channel(c, 0, setTo, v); }
Rgba redMod(const Rgba& c, double v) { return channel(c, 0, scaled, v); }
Rgba redOff(const Rgba& c, double v) { return channel(c, 0, offset, v); }
Rgba green(const Rgba& c, double v) { return channel(c, 1, setTo, v); }
Rgba greenMod(const Rgba& c, double v) { return channel(c, 1, scaled, v); }
Rgba greenOff(const Rgba& c, double v) { return channel(c, 1, offset, v); }
Rgba blue(const Rgba& c, double v) { return channel(c, 2, setTo, v); }
Rgba blueMod(const Rgba& c, double v) { return channel(c, 2, scaled, v); }
Rgba blueOff(const Rgba& c, double v) { return channel(c, 2, offset, v); }
// gamma asks for the sRGB encoding of a linear colour, invGamma for the linear values of an sRGB one.
Rgba gamma(const Rgba& c, double) { return Rgba{srgbOf(c.r), srgbOf(c.g), srgbOf(c.b), c.a}; }
Rgba invGamma(const Rgba& c, double) { return Rgba{linearOf(c.r), linearOf(c.g), linearOf(c.b), c.a}; }

struct TransformRule {
  std::string_view name;
  Rgba (*apply)(const Rgba&, double);
};
// Lookup is by exact name, so "lum" does not match "lumMod". Each name appears once, so the order
// of entries makes no difference.
constexpr TransformRule kRules[] = {
    {"lumMod", lumMod}, {"lumOff", lumOff}, {"lum", lum},           {"satMod", satMod},     {"satOff", satOff},
    {"sat", sat},       {"hueMod", hueMod}, {"hueOff", hueOff},     {"hue", hue},           {"comp", comp},
    {"tint", tint},     {"shade", shade},   {"alpha", alpha},       {"alphaMod", alphaMod}, {"alphaOff", alphaOff},
    {"inv", inv},       {"gray", gray},     {"red", red},           {"redMod", redMod},     {"redOff", redOff},
    {"green", green},   {"greenMod", greenMod}, {"greenOff", greenOff}, {"blue", blue},     {"blueMod", blueMod},
    {"blueOff", blueOff}, {"gamma", gamma}, {"invGamma", invGamma},
};

}  // namespace

Rgba rgbaOf(Argb argb) {
  // Alpha is taken from the top byte, so 0xFF gives an alpha of 1.
  return Rgba{((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0, (argb >> 24) / 255.0};
}

Argb argbOf(const Rgba& c) {
  // Values are clamped and then rounded to the nearest byte, so 0.5 becomes 128.
  auto byte = [](double v) { return static_cast<Argb>(std::lround(clamp01(v) * 255.0)); };
  return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

Hsl hslOf(const Rgba& c) {
  double high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
  Hsl out;
  out.l = (high + low) / 2;
  double delta = high - low;
  // A gray has no spread, so its hue and saturation stay 0.
  if (delta <= 0) return out;
  // For example, (1, 0.5, 0.5) has l 0.75 and delta 0.5, which gives s 0.5 / (2 - 1.5) = 1.
  out.s = out.l <= 0.5 ? delta / (high + low) : delta / (2 - high - low);
  // Adding 6 before fmod keeps hues negative-free where red is the highest channel.
  if (high == c.r) out.h = 60 * std::fmod((c.g - c.b) / delta + 6, 6.0);
  else if (high == c.g) out.h = 60 * ((c.b - c.r) / delta + 2);
  else out.h = 60 * ((c.r - c.g) / delta + 4);
  out.h = wrapHue(out.h);
  return out;
}

Rgba rgbaOf(const Hsl& hsl, double a) {
  double chroma = (1 - std::fabs(2 * hsl.l - 1)) * hsl.s;
  double hPrime = hsl.h / 60;
  // x is the second-largest channel before the lightness offset.
  double x = chroma * (1 - std::fabs(std::fmod(hPrime, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  // For example, h=120, s=1, l=0.5 gives chroma 1, hPrime 2 and x 0, which yields (0, 1, 0).
  switch (static_cast<int>(hPrime) % 6) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
  }
  double m = hsl.l - chroma / 2;
  return Rgba{r + m, g + m, b + m, a};
}

// Both curves are piecewise, with a linear segment near zero and a 2.4 power elsewhere. srgbOf
// undoes linearOf.
double linearOf(double s) { return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4); }
double srgbOf(double l) { return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055; }

Rgba applyColourTransform(const Rgba& colour, std::string_view name, double value) {
  for (const TransformRule& rule : kRules) {
    // Unknown names fall through and return the colour unchanged.
    if (rule.name == name) return rule.apply(colour, value);
  }
  return colour;
}

}  // namespace show
