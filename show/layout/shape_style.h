// A shape's look resolved over its placeholder chain and p:style: frame, geometry, fill, line, shadow.
#pragma once

#include <optional>
#include <vector>

#include "show/geometry/geometry.h"
#include "show/layout/scene.h"

namespace show {

struct Shadow {
  Argb colour = 0;
  double dx = 0, dy = 0;  // EMU on the slide
};

struct ShapeLook {
  ShapeFrame frame;
  bool hasFrame = false;
  ShapeOutline outline;
  std::optional<Brush> fill;
  LineStyle line;
  std::optional<Shadow> shadow;
};

// The shapes a placeholder on this level inherits from, the master's first.
std::vector<pugi::xml_node> placeholderChainOf(const Scene& scene, const TreeScope& scope, const pugi::xml_node& shape);

// Resolves everything but text. The chain holds the inherited shapes, the most general first.
ShapeLook resolveLook(const Scene& scene, const TreeScope& scope, const pugi::xml_node& shape,
                      const std::vector<pugi::xml_node>& chain);

// What the shape's text takes its styles from.
TextSources textSourcesOf(const Scene& scene, const TreeScope& scope, const pugi::xml_node& shape,
                          const std::vector<pugi::xml_node>& chain);

}  // namespace show
