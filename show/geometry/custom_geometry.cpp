// Custom geometry (a:custGeom) read into a shape definition, every count bounded; and the
// adjust values of any geometry element.
#include <pugixml.hpp>

#include <cstring>

#include "show/geometry/guide_formula.h"
#include "show/geometry/shape_definition.h"

namespace show {
namespace {

// An element's name without its namespace prefix ("a:gd" -> "gd").
std::string_view localName(const pugi::xml_node& node) {
  std::string_view name = node.name();
  // Only the first colon splits the name, so a name without a prefix comes back whole.
  std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Returns the first direct child whose local name matches, whatever its prefix, or a null node;
// the readers below then see an empty list, since a null node has no children.
pugi::xml_node child(const pugi::xml_node& parent, std::string_view name) {
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    if (localName(c) == name) return c;
  }
  return {};
}

// Reads gd elements until the shape's guide budget is spent.
void readGuides(const pugi::xml_node& list, std::vector<GuideDefinition>& out, std::size_t& budget) {
  // The budget is shared by reference, so avLst and gdLst together give at most kMaxGuides guides:
  // with 3 left, a list of 5 gd keeps the first 3 and the next list reads none. Children that are
  // not gd are skipped without spending it.
  for (pugi::xml_node gd = list.first_child(); gd && budget > 0; gd = gd.next_sibling()) {
    if (localName(gd) != "gd") continue;
    out.push_back({gd.attribute("name").value(), gd.attribute("fmla").value()});
    --budget;
  }
}

// Any name other than the five drawing commands and close sets known to false, and the caller
// drops that child; the kClose returned then means nothing.
PathCommandKind kindOf(std::string_view name, bool& known) {
  known = true;
  if (name == "moveTo") return PathCommandKind::kMove;
  if (name == "lnTo") return PathCommandKind::kLine;
  if (name == "arcTo") return PathCommandKind::kArc;
  if (name == "quadBezTo") return PathCommandKind::kQuadratic;
  if (name == "cubicBezTo") return PathCommandKind::kCubic;
  known = name == "close";
  return PathCommandKind::kClose;
}

PathCommand readCommand(const pugi::xml_node& node, PathCommandKind kind) {
  PathCommand command{kind, {}};
  // An arc takes its two radii and two angles from attributes, not from pt children.
  if (kind == PathCommandKind::kArc) {
    const char* names[] = {"wR", "hR", "stAng", "swAng"};
    for (int i = 0; i < 4; ++i) command.args[i] = node.attribute(names[i]).value();
    return command;
  }
  std::size_t at = 0;
  // Points fill args two at a time; at + 1 < size stops before a pair would run past the end, so
  // surplus pt children are dropped.
  for (pugi::xml_node pt = node.first_child(); pt && at + 1 < command.args.size(); pt = pt.next_sibling()) {
    if (localName(pt) != "pt") continue;
    command.args[at++] = pt.attribute("x").value();
    command.args[at++] = pt.attribute("y").value();
  }
  return command;
}

// Only "0" and "false" count as false; a missing attribute's value is empty, so a path strokes
// unless told not to.
bool isFalse(const pugi::xml_attribute& a) {
  return std::strcmp(a.value(), "0") == 0 || std::strcmp(a.value(), "false") == 0;
}

PathDefinition readPath(const pugi::xml_node& node, std::size_t& budget) {
  PathDefinition path;
  path.width = node.attribute("w").as_double();
  path.height = node.attribute("h").as_double();
  path.fill = pathShadeFromName(node.attribute("fill").value());
  path.stroke = !isFalse(node.attribute("stroke"));
  // One command budget is spent across every path of the shape, so a long first path can leave
  // later ones empty; unknown children cost nothing.
  for (pugi::xml_node c = node.first_child(); c && budget > 0; c = c.next_sibling()) {
    bool known = false;
    PathCommandKind kind = kindOf(localName(c), known);
    if (!known) continue;
    path.commands.push_back(readCommand(c, kind));
    --budget;
  }
  return path;
}

void readTextBox(const pugi::xml_node& rect, ShapeDefinition& definition) {
  // Without a rect element hasTextBox stays false, and the outline builder then uses the whole
  // box.
  if (!rect) return;
  definition.hasTextBox = true;
  const char* sides[] = {"l", "t", "r", "b"};
  for (int i = 0; i < 4; ++i) definition.textBox[i] = rect.attribute(sides[i]).value();
}

ShapeDefinition readCustomGeometry(const pugi::xml_node& custGeom) {
  ShapeDefinition definition;
  std::size_t guideBudget = kMaxGuides;
  // The avLst defaults are read before gdLst, so guide formulas can refer to adjust values.
  readGuides(child(custGeom, "avLst"), definition.adjustDefaults, guideBudget);
  readGuides(child(custGeom, "gdLst"), definition.guides, guideBudget);
  readTextBox(child(custGeom, "rect"), definition);
  std::size_t commandBudget = kMaxPathCommands;
  pugi::xml_node list = child(custGeom, "pathLst");
  // The list of paths is capped at kMaxPaths, and children that are not path elements are skipped.
  for (pugi::xml_node p = list.first_child(); p && definition.paths.size() < kMaxPaths;
       p = p.next_sibling()) {
    if (localName(p) == "path") definition.paths.push_back(readPath(p, commandBudget));
  }
  return definition;
}

}  // namespace

ShapeOutline customOutline(const pugi::xml_node& custGeom, double width, double height) {
  // No adjustments are passed, so each adjust value comes from its avLst formula.
  return buildOutline(readCustomGeometry(custGeom), {}, width, height);
}

Adjustments readAdjustments(const pugi::xml_node& geometry) {
  std::vector<GuideDefinition> guides;
  std::size_t budget = kMaxGuides;
  readGuides(child(geometry, "avLst"), guides, budget);
  // Adjust values are plain numbers ("val 50000"); they know no size.
  GuideTable none(0, 0);
  Adjustments adjust;
  for (const GuideDefinition& gd : guides) adjust.emplace_back(gd.name, none.evaluate(gd.formula));
  return adjust;
}

}  // namespace show
