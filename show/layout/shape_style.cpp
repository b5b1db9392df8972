// Resolving a shape's look: own properties, then the placeholders it inherits from, then its style.
#include "show/layout/shape_style.h"

#include <cmath>

#include "show/model/placeholders.h"
#include "show/units.h"

namespace show {
namespace {


pugi::xml_node shapeProperties(const pugi::xml_node& shape) {
  pugi::xml_node props = xml::child(shape, "spPr");
  return props ? props : xml::child(shape, "grpSpPr");
}

// The first of the shape, then its chain from the most specific, that has the child.
pugi::xml_node inherited(const pugi::xml_node& shape, const std::vector<pugi::xml_node>& chain, const char* name,
                         pugi::xml_node (*pick)(const pugi::xml_node&, const char*)) {
  if (pugi::xml_node own = pick(shapeProperties(shape), name)) return own;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (pugi::xml_node found = pick(shapeProperties(*it), name)) return found;
  }
  return {};
}

pugi::xml_node pickChild(const pugi::xml_node& props, const char* name) { return xml::child(props, name); }
pugi::xml_node pickGeometry(const pugi::xml_node& props, const char*) {
  pugi::xml_node preset = xml::child(props, "prstGeom");
  return preset ? preset : xml::child(props, "custGeom");
}
pugi::xml_node pickFill(const pugi::xml_node& props, const char*) { return findFill(props); }

ShapeOutline outlineOf(const pugi::xml_node& geometry, const ShapeFrame& frame) {
  if (xml::localName(geometry) == "custGeom") return customOutline(geometry, frame.width, frame.height);
  std::string_view preset = geometry ? geometry.attribute("prst").value() : "rect";
  return presetOutline(preset, readAdjustments(geometry), frame.width, frame.height);
}

// The shape's own style reference, when it names one of the theme's styles (idx 0 is none).
pugi::xml_node styleReference(const pugi::xml_node& shape, const char* name) {
  pugi::xml_node ref = xml::path(shape, std::string("style/") + name);
  return xml::number(ref, "idx") >= 1 ? ref : pugi::xml_node();
}

// Fills in order of strength: the shape's own, its own style's, then what its placeholders
// set. A slide's placeholder with a style of its own keeps that style's fill where the
// master's placeholder says noFill, as the references draw it.
std::optional<Brush> fillOf(const Scene& scene, const TreeScope& scope, const pugi::xml_node& shape,
                            const std::vector<pugi::xml_node>& chain, const Rect& box) {
  pugi::xml_node fill = pickFill(shapeProperties(shape), "");
  pugi::xml_node fillRef = styleReference(shape, "fillRef");
  if (!fill && !fillRef) fill = inherited(shape, chain, "", pickFill);
  if (xml::localName(fill) == "grpFill") fill = scope.groupFill;
  if (fill) return brushOf(fill, scene.colours, imagesOf(scene, scope), box);
  if (!fillRef) return std::nullopt;
  ColourContext withPlaceholder = scene.colours;
  withPlaceholder.placeholder = readColour(fillRef, scene.colours);
  const Theme& theme = scene.slide.master->theme;
  return brushOf(themeFill(theme, xml::number(fillRef, "idx")), withPlaceholder,
                 imagesOfPart(scene.deck, theme.part.get()), box);
}

// Lines build up in the same order, weakest first: the placeholders' lines, the own style's
// line, the own line.
LineStyle lineOf(const Scene& scene, const pugi::xml_node& shape, const std::vector<pugi::xml_node>& chain) {
  LineStyle line;
  const Theme& theme = scene.slide.master->theme;
  for (const pugi::xml_node& source : chain) applyLine(line, xml::child(shapeProperties(source), "ln"), scene.colours);
  pugi::xml_node lnRef = styleReference(shape, "lnRef");
  double idx = xml::number(lnRef, "idx");
  if (lnRef && idx <= theme.lineStyles.size()) {
    ColourContext withPlaceholder = scene.colours;
    withPlaceholder.placeholder = readColour(lnRef, scene.colours);
    line.visible = true;
    applyLine(line, theme.lineStyles[static_cast<std::size_t>(idx) - 1], withPlaceholder);
  }
  applyLine(line, xml::child(shapeProperties(shape), "ln"), scene.colours);
  return line;
}

// The shape's own effects (an empty a:effectLst is none), else those its placeholders set, else
// its style's effectRef into the theme's effect styles, whose phClr is the reference's colour.
std::optional<Shadow> shadowOf(const Scene& scene, const pugi::xml_node& shape, const std::vector<pugi::xml_node>& chain) {
  pugi::xml_node effects = inherited(shape, chain, "effectLst", pickChild);
  ColourContext colours = scene.colours;
  const Theme& theme = scene.slide.master->theme;
  pugi::xml_node effectRef = styleReference(shape, "effectRef");
  if (!effects && effectRef && xml::number(effectRef, "idx") <= theme.effectStyles.size()) {
    effects = xml::child(theme.effectStyles[static_cast<std::size_t>(xml::number(effectRef, "idx")) - 1], "effectLst");
    colours.placeholder = readColour(effectRef, scene.colours);
  }
  pugi::xml_node outer = xml::child(effects, "outerShdw");
  if (!outer) return std::nullopt;
  std::optional<Argb> colour = readColour(outer, colours);
  if (!colour) return std::nullopt;
  double distance = std::clamp(xml::number(outer, "dist"), 0.0, 1e8);
  double direction = xml::number(outer, "dir") / 60000 * kPi / 180;
  return Shadow{*colour, distance * std::cos(direction), distance * std::sin(direction)};
}

}  // namespace

std::vector<pugi::xml_node> placeholderChainOf(const Scene& scene, const TreeScope& scope, const pugi::xml_node& shape) {
  if (scope.level == TreeLevel::kMaster || scope.depth > 0) return {};
  pugi::xml_node masterTree = scene.slide.master->part ? xml::path(scene.slide.master->part->root(), "cSld/spTree") : pugi::xml_node();
  pugi::xml_node layoutTree;
  if (scope.level == TreeLevel::kSlide && scene.slide.layout) layoutTree = xml::path(scene.slide.layout->root(), "cSld/spTree");
  return inheritanceChain(shape, layoutTree, masterTree);
}

ShapeLook resolveLook(const Scene& scene, const TreeScope& scope, const pugi::xml_node& shape,
                      const std::vector<pugi::xml_node>& chain) {
  ShapeLook look;
  look.hasFrame = readFrame(inherited(shape, chain, "xfrm", pickChild), look.frame);
  look.outline = outlineOf(inherited(shape, chain, "", pickGeometry), look.frame);
  look.fill = fillOf(scene, scope, shape, chain, Rect{0, 0, look.frame.width, look.frame.height});
  look.line = lineOf(scene, shape, chain);
  look.shadow = shadowOf(scene, shape, chain);
  return look;
}

TextSources textSourcesOf(const Scene& scene, const TreeScope& scope, const pugi::xml_node& shape,
                          const std::vector<pugi::xml_node>& chain) {
  TextSources sources;
  pugi::xml_node masterRoot = scene.slide.master->part ? scene.slide.master->part->root() : pugi::xml_node();
  std::optional<PlaceholderKey> key = placeholderOf(shape);
  if (key && scope.depth == 0) {
    sources.styles.push_back({xml::path(masterRoot, std::string("txStyles/") + masterTextStyleFor(key->type))});
  } else {
    sources.styles.push_back({scene.deck.defaultTextStyle});
    if (scope.level == TreeLevel::kMaster) sources.styles.push_back({xml::path(masterRoot, "txStyles/otherStyle")});
  }
  for (const pugi::xml_node& source : chain) {
    sources.styles.push_back({xml::path(source, "txBody/lstStyle")});
    sources.bodyProperties.push_back(xml::path(source, "txBody/bodyPr"));
  }
  if (pugi::xml_node fontRef = xml::path(shape, "style/fontRef")) sources.styles.push_back({fontRef, TextSources::Kind::kFontRef});
  return sources;
}

}  // namespace show
