// Brushes from fill elements, pens from line elements.
#include "show/layout/fill.h"

#include <algorithm>
#include <cmath>

#include "show/units.h"

namespace show {
namespace {

constexpr std::size_t kMaxGradientStops = 64;

// Reads an attribute as a share, where a value equal to kShare gives 1. It is clamped to [-10, 10]
// so that a wild attribute cannot stretch a box or centre far out.
double share(const pugi::xml_node& node, const char* name, double fallback = 0) {
  return std::clamp(xml::number(node, name, fallback) / kShare, -10.0, 10.0);
}

// Keeps at most 64 stops and drops any stop whose colour cannot be read. Positions are clamped to
// [0, 1]. The stable sort keeps stops with equal positions in file order, so two stops at the same
// place still make a hard edge.
std::vector<GradientStop> gradientStops(const pugi::xml_node& gradFill, const ColourContext& colours) {
  std::vector<GradientStop> stops;
  for (pugi::xml_node gs : xml::child(gradFill, "gsLst").children()) {
    if (stops.size() >= kMaxGradientStops) break;
    std::optional<Argb> colour = readColour(gs, colours);
    if (colour) stops.push_back(GradientStop{std::clamp(share(gs, "pos"), 0.0, 1.0), *colour});
  }
  std::stable_sort(stops.begin(), stops.end(), [](const GradientStop& a, const GradientStop& b) { return a.position < b.position; });
  return stops;
}

std::optional<Brush> gradientBrush(const pugi::xml_node& fill, const ColourContext& colours, const Rect& bounds) {
  std::vector<GradientStop> stops = gradientStops(fill, colours);
  if (stops.empty()) return std::nullopt;
  if (pugi::xml_node path = xml::child(fill, "path")) {
    pugi::xml_node focus = xml::child(path, "fillToRect");
    double l = share(focus, "l"), t = share(focus, "t"), r = share(focus, "r"), b = share(focus, "b");
    // fillToRect gives insets from each edge, and the focus is the middle of what remains. For
    // example, l = 0.2 and r = 0.6 on a width of 100 gives x + 100 * (0.2 + 0.2 / 2) = x + 30.
    // All-zero insets give the box's middle.
    Point centre{bounds.x + bounds.width * (l + (1 - l - r) / 2), bounds.y + bounds.height * (t + (1 - t - b) / 2)};
    // The file's stops run from the edge (0) to the focus (100 %); the brush's from the focus out.
    for (GradientStop& stop : stops) stop.position = 1 - stop.position;
    // Flipping the positions makes them descend, so they are reversed to ascend again. For
    // example, 0, 0.3, 1 becomes 1, 0.7, 0 and then 0, 0.7, 1.
    std::reverse(stops.begin(), stops.end());
    return Brush{RadialBrush{std::move(stops), bounds, centre}};
  }
  // The angle is in 60000ths of a degree: 5400000 gives 90. fmod folds larger values into (-360,
  // 360). A missing a:lin gives 0.
  double angle = std::fmod(xml::number(xml::child(fill, "lin"), "ang", 0) / 60000, 360.0);
  return Brush{LinearBrush{std::move(stops), angle, bounds}};
}

std::optional<Brush> pictureBrush(const pugi::xml_node& fill, const ImageLookup& images, const Rect& bounds) {
  pugi::xml_node blip = xml::child(fill, "blip");
  // With no lookup function set, or no picture under the r:embed id, there is no brush.
  ImageRef image = images ? images(blip.attribute("r:embed").value()) : nullptr;
  if (!image) return std::nullopt;
  PictureBrush brush;
  brush.image = image;
  pugi::xml_node src = xml::child(fill, "srcRect");
  brush.crop = Crop{share(src, "l"), share(src, "t"), share(src, "r"), share(src, "b")};
  brush.bounds = bounds;
  if (pugi::xml_node fillRect = xml::path(fill, "stretch/fillRect")) {
    double l = share(fillRect, "l"), t = share(fillRect, "t"), r = share(fillRect, "r"), b = share(fillRect, "b");
    // The fillRect insets shrink the picture's box, and negative insets grow it. For example, l =
    // r = 0.1 on a width of 100 gives x + 10 and a width of 80.
    brush.bounds = Rect{bounds.x + bounds.width * l, bounds.y + bounds.height * t, bounds.width * (1 - l - r),
                        bounds.height * (1 - t - b)};
  }
  if (pugi::xml_node tile = xml::child(fill, "tile")) {
    brush.tile = true;
    // sx and sy default to kShare, which is a scale of 1. They are clamped so that a zero or huge
    // scale cannot reach the brush.
    brush.tileScaleX = std::clamp(share(tile, "sx", kShare), 0.001, 100.0);
    brush.tileScaleY = std::clamp(share(tile, "sy", kShare), 0.001, 100.0);
    // tx and ty are added as they stand, in the bounds' units, not as shares.
    brush.bounds.x += xml::number(tile, "tx", 0);
    brush.bounds.y += xml::number(tile, "ty", 0);
  }
  // A picture with no alphaModFix keeps the brush's default alpha.
  if (pugi::xml_node alpha = xml::child(blip, "alphaModFix")) brush.alpha = std::clamp(share(alpha, "amt", kShare), 0.0, 1.0);
  return Brush{std::move(brush)};
}

}  // namespace

// The first fill child in document order wins, even when a later one is also present.
pugi::xml_node findFill(const pugi::xml_node& props) {
  for (pugi::xml_node c : props.children()) {
    std::string_view name = xml::localName(c);
    if (name == "solidFill" || name == "gradFill" || name == "blipFill" || name == "pattFill" || name == "noFill" ||
        name == "grpFill") {
      return c;
    }
  }
  return {};
}

std::optional<Brush> brushOf(const pugi::xml_node& fill, const ColourContext& colours, const ImageLookup& images,
                             const Rect& bounds) {
  std::string_view kind = xml::localName(fill);
  if (kind == "solidFill") {
    std::optional<Argb> colour = readColour(fill, colours);
    if (!colour) return std::nullopt;
    return Brush{SolidBrush{*colour}};
  }
  if (kind == "gradFill") return gradientBrush(fill, colours, bounds);
  if (kind == "blipFill") return pictureBrush(fill, images, bounds);
  if (kind == "pattFill") {
    // A missing or unreadable pattern colour falls back to opaque black for the foreground and
    // opaque white for the background.
    Argb fg = readColour(xml::child(fill, "fgClr"), colours).value_or(0xFF000000);
    Argb bg = readColour(xml::child(fill, "bgClr"), colours).value_or(0xFFFFFFFF);
    return Brush{PatternBrush{patternBits(fill.attribute("prst").value()), fg, bg}};
  }
  return std::nullopt;
}

pugi::xml_node themeFill(const Theme& theme, double idx) {
  // The index is truncated, so 2.5 picks fillStyles[1]. For example, idx 1003 gives
  // backgroundFillStyles[2]. Values of 0, 1000, or past a list's end give an empty node.
  if (idx >= 1 && idx <= 999 && idx - 1 < theme.fillStyles.size()) return theme.fillStyles[static_cast<std::size_t>(idx) - 1];
  if (idx >= 1001 && idx - 1001 < theme.backgroundFillStyles.size()) {
    return theme.backgroundFillStyles[static_cast<std::size_t>(idx) - 1001];
  }
  return {};
}

// Any name not listed, solid included, gives an empty list.
std::vector<double> presetDash(std::string_view name) {
  if (name == "dot") return {1, 3};
  if (name == "dash") return {4, 3};
  if (name == "lgDash") return {8, 3};
  if (name == "dashDot") return {4, 3, 1, 3};
  if (name == "lgDashDot") return {8, 3, 1, 3};
  if (name == "lgDashDotDot") return {8, 3, 1, 3, 1, 3};
  if (name == "sysDash") return {3, 1};
  if (name == "sysDot") return {1, 1};
  if (name == "sysDashDot") return {3, 1, 1, 1};
  if (name == "sysDashDotDot") return {3, 1, 1, 1, 1, 1};
  return {};
}

}  // namespace show
