// The standard's preset shapes as definitions, looked up by name.
#pragma once

#include <string_view>
#include <vector>

#include "show/geometry/shape_definition.h"

namespace show {

// The preset's definition, or null for a name the standard does not define.
const ShapeDefinition* findPresetDefinition(std::string_view name);

// Every preset's name, in order.
std::vector<std::string_view> presetNames();

// A definition in the compact text the preset table is written in (see tools/gen_preset_shapes.py):
// one item a line, "av"/"gd" name formula, "rect" l t r b, "path" w h fill stroke, then
// M, L, A, Q, C and Z commands with their arguments.
ShapeDefinition parseDefinitionText(std::string_view text);

}  // namespace show
