// A shape's geometry as the file states it (guide formulas, text box, paths of guide names),
// before any size is known: presets and custom geometry both become one of these.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "show/geometry/geometry.h"

namespace show {

// A foreign file's geometry is cut off at these counts, so an absurd one stays cheap.
constexpr std::size_t kMaxGuides = 4096;  // adjust values and guides together
constexpr std::size_t kMaxPaths = 1024;
constexpr std::size_t kMaxPathCommands = 100000;  // over all paths of a shape

struct GuideDefinition {
  std::string name;
  std::string formula;  // "*/ w adj 100000"
};

enum class PathCommandKind : std::uint8_t { kMove, kLine, kArc, kQuadratic, kCubic, kClose };

// Arguments are guide names or numbers: x y for a move or line, wR hR stAng swAng for an arc,
// the control points and end point as x y pairs for the Béziers.
struct PathCommand {
  PathCommandKind kind = PathCommandKind::kClose;
  std::array<std::string, 6> args;
};

struct PathDefinition {
  double width = 0;  // the path's own coordinate space; 0 means the shape's
  double height = 0;
  PathShade fill = PathShade::kNormal;
  bool stroke = true;
  std::vector<PathCommand> commands;
};

struct ShapeDefinition {
  std::vector<GuideDefinition> adjustDefaults;  // avLst
  std::vector<GuideDefinition> guides;          // gdLst, evaluated in order
  bool hasTextBox = false;
  std::array<std::string, 4> textBox;  // l t r b
  std::vector<PathDefinition> paths;
};

// The fill attribute of a path ("none", "norm", "lighten"...); anything else fills normally.
PathShade pathShadeFromName(std::string_view name);

// The outline of a definition at a size, with the shape's own adjust values over the defaults.
ShapeOutline buildOutline(const ShapeDefinition& definition, const Adjustments& adjust, double width,
                          double height);

}  // namespace show
