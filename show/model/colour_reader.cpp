// Reading the six kinds of colour element and their transforms.
#include "show/model/colour_reader.h"

#include <cstdlib>

#include "show/model/colour.h"

namespace show {
namespace {

std::optional<Argb> hexColour(std::string_view text) {
  // Exactly six characters are required, and strtoul must stop right after them. The result is
  // always fully opaque.
  if (text.size() != 6) return std::nullopt;
  char* end = nullptr;
  std::string copy(text);
  unsigned long value = std::strtoul(copy.c_str(), &end, 16);
  if (end != copy.c_str() + 6) return std::nullopt;
  return 0xFF000000u | static_cast<Argb>(value);
}

std::optional<Argb> schemeColour(std::string_view name, const ColourContext& context) {
  // phClr is answered from the context even without a theme, and is empty when no placeholder
  // colour is set.
  if (name == "phClr") return context.placeholder;
  if (!context.theme) return std::nullopt;
  std::string key(name);
  // The colour map translates a name, such as bg1, to a theme key. Names not in the map are looked
  // up as written.
  if (context.map) {
    auto mapped = context.map->find(key);
    if (mapped != context.map->end()) key = mapped->second;
  }
  auto it = context.theme->colours.find(key);
  if (it == context.theme->colours.end()) return std::nullopt;
  return it->second;
}

// scrgbClr holds linear shares; hslClr a hue in 60000ths of a degree and shares.
std::optional<Argb> baseColour(const pugi::xml_node& e, const ColourContext& context) {
  std::string_view kind = xml::localName(e);
  if (kind == "srgbClr") return hexColour(e.attribute("val").value());
  if (kind == "schemeClr") return schemeColour(e.attribute("val").value(), context);
  if (kind == "prstClr") return presetColour(e.attribute("val").value());
  if (kind == "sysClr") {
    // The stored lastClr is preferred, and the system name is only used when it is absent or
    // malformed.
    if (std::optional<Argb> last = hexColour(e.attribute("lastClr").value())) return last;
    return systemColour(e.attribute("val").value());
  }
  if (kind == "scrgbClr") {
    // scrgbClr channels are linear shares out of 100000, encoded to sRGB and made opaque.
    return argbOf(Rgba{srgbOf(xml::number(e, "r") / 100000), srgbOf(xml::number(e, "g") / 100000),
                       srgbOf(xml::number(e, "b") / 100000), 1});
  }
  if (kind == "hslClr") {
    Hsl hsl{xml::number(e, "hue") / 60000, xml::number(e, "sat") / 100000, xml::number(e, "lum") / 100000};
    return argbOf(rgbaOf(hsl, 1));
  }
  return std::nullopt;
}

}  // namespace

std::optional<Argb> readColourElement(const pugi::xml_node& element, const ColourContext& context) {
  // No transform is applied without a resolved base colour.
  std::optional<Argb> base = baseColour(element, context);
  if (!base) return std::nullopt;
  Rgba colour = rgbaOf(*base);
  for (pugi::xml_node t : element.children()) {
    if (t.type() != pugi::node_element) continue;
    // Transforms run in child order on double channels, and are rounded to bytes only once at the
    // end. Unknown elements change nothing.
    colour = applyColourTransform(colour, xml::localName(t), xml::number(t, "val"));
  }
  return argbOf(colour);
}

std::optional<Argb> readColour(const pugi::xml_node& node, const ColourContext& context) {
  for (pugi::xml_node c : node.children()) {
    if (c.type() != pugi::node_element) continue;
    // Children that give no colour are skipped. For example, an unresolvable schemeClr followed by
    // an srgbClr yields the srgbClr.
    if (std::optional<Argb> colour = readColourElement(c, context)) return colour;
  }
  return std::nullopt;
}

}  // namespace show
