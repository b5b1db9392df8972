// The preset shape table: the standard's definitions in compact text, parsed once on first use.
#include "show/geometry/preset_shapes.h"

#include <algorithm>
#include <array>
#include <string>

#include "show/geometry/guide_formula.h"

namespace show {
namespace {

struct PresetSource {
  std::string_view name;
  std::string_view text;
};

constexpr PresetSource kPresets[] = {
#include "show/geometry/preset_shapes.inc"
};

struct ParsedPreset {
  std::string_view name;
  ShapeDefinition definition;
};

const std::vector<ParsedPreset>& parsedPresets() {
  static const std::vector<ParsedPreset> parsed = [] {
    std::vector<ParsedPreset> all;
    for (const PresetSource& source : kPresets)
      all.push_back({source.name, parseDefinitionText(source.text)});
    return all;
  }();
  return parsed;
}

}  // namespace

const ShapeDefinition* findPresetDefinition(std::string_view name) {
  const auto& all = parsedPresets();
  // The binary search only finds every name if the included preset table is sorted by name in
  // ascending order; the parsed list keeps the table's order.
  auto found = std::lower_bound(all.begin(), all.end(), name,
                                [](const ParsedPreset& p, std::string_view n) { return p.name < n; });
  if (found == all.end() || found->name != name) return nullptr;
  return &found->definition;
}

std::vector<std::string_view> presetNames() {
  std::vector<std::string_view> names;
  // The names come straight from the source table, so listing them does not parse any definitions.
  for (const PresetSource& source : kPresets) names.push_back(source.name);
  return names;
}

ShapeOutline presetOutline(std::string_view preset, const Adjustments& adjust, double width, double height) {
  const ShapeDefinition* definition = findPresetDefinition(preset);
  // An unknown preset name is drawn as a plain rectangle instead of producing no outline.
  if (definition == nullptr) definition = findPresetDefinition("rect");
  return buildOutline(*definition, adjust, width, height);
}

}  // namespace show
