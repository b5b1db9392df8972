// Colour elements (a:srgbClr, a:schemeClr...) read into values, transforms applied in file order.
#pragma once

#include <optional>

#include "show/display_list.h"
#include "show/model/theme.h"

namespace show {

struct ColourContext {
  const Theme* theme = nullptr;
  const ColourMap* map = nullptr;
  std::optional<Argb> placeholder;  // what phClr stands for here
};

// One colour element and its transform children; empty when the element is no colour or names
// a colour the context cannot give.
std::optional<Argb> readColourElement(const pugi::xml_node& element, const ColourContext& context);
// The first colour element among node's children.
std::optional<Argb> readColour(const pugi::xml_node& node, const ColourContext& context);

}  // namespace show
