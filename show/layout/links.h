// Links on shapes and runs: what a click on them does, and where they lie on the slide.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "show/layout/scene.h"

namespace show {

// An a:hlinkClick's action and relationship id as the slide show can follow it; none for
// actions it cannot (programs, macros, sounds, custom shows) and for broken targets.
std::optional<SlideLink> resolveLink(const Scene& scene, const TreeScope& scope, std::string_view action,
                                     std::string_view id);
// The shape's own link (cNvPr's a:hlinkClick), over its box (0, 0)-(width, height) as transformed.
void addShapeLink(Scene& scene, const TreeScope& scope, const pugi::xml_node& shape, const Transform& transform,
                  double width, double height);
// Resolves the run links of body, numbering the runs that have one, into links.
void numberRunLinks(const Scene& scene, const TreeScope& scope, TextBody& body, std::vector<SlideLink>& links);
// Areas for the runs laid out into scene.out from firstItem on that carry one of links.
void addRunLinks(Scene& scene, const std::vector<SlideLink>& links, std::size_t firstItem);

}  // namespace show
