// Walking shape trees: groups, alternate content, graphic frames (tables, SmartArt drawings, OLE pictures).
#include "show/layout/scene.h"
#include "show/model/placeholders.h"

namespace show {
namespace {

constexpr std::string_view kTableUri = "http://schemas.openxmlformats.org/drawingml/2006/table";
constexpr std::string_view kDiagramUri = "http://schemas.openxmlformats.org/drawingml/2006/diagram";
constexpr std::string_view kOleUri = "http://schemas.openxmlformats.org/presentationml/2006/ole";

// Placeholders count as templates only at depth 0 of a master or layout tree. A group or diagram
// raises the depth, so placeholders inside them are drawn. On slides, a shape is skipped when its
// id is in the visibility set.
bool hiddenOnThisLevel(const Scene& scene, const TreeScope& scope, const pugi::xml_node& shape) {
  // The master's and layout's placeholders are templates, never drawn on slides.
  if (scope.level != TreeLevel::kSlide && scope.depth == 0 && placeholderOf(shape)) return true;
  return scope.level == TreeLevel::kSlide && scene.visibility.hiddenShapes.count(shapeIdOf(shape)) != 0;
}

void drawGroup(Scene& scene, const TreeScope& scope, const pugi::xml_node& group) {
  // Past the nesting cap, the group and everything inside it is dropped without notice. This
  // bounds recursion through nested groups, alternate content and diagrams.
  if (scope.nesting >= kMaxTreeNesting) return;
  pugi::xml_node xfrm = xml::path(group, "grpSpPr/xfrm");
  ShapeFrame frame;
  readFrame(xfrm, frame);
  TreeScope inner = scope;
  // Raising depth means placeholders inside a master's or layout's group are no longer treated as
  // templates by hiddenOnThisLevel.
  inner.depth = scope.depth + 1;
  inner.nesting = scope.nesting + 1;
  // The group's child-space and frame transforms are composed ahead of the outer scope's toSlide,
  // so children's coordinates pass through every enclosing group before reaching the slide.
  inner.toSlide = then(then(childSpaceTransform(xfrm, frame), frameTransform(frame)), scope.toSlide);
  pugi::xml_node fill = findFill(xml::child(group, "grpSpPr"));
  // grpFill is not recorded. When no fill is found, the copy keeps the enclosing group's fill, so
  // fills pass down through nested groups.
  if (fill && xml::localName(fill) != "grpFill") inner.groupFill = fill;
  drawTree(scene, inner, group);
}

void drawItem(Scene& scene, const TreeScope& scope, const pugi::xml_node& item) {
  std::string_view kind = xml::localName(item);
  if (kind == "AlternateContent") {
    // Alternate content is transparent for drawing. Depth is unchanged, so its chosen children
    // still count as top level. Only nesting rises, to bound the recursion.
    if (scope.nesting >= kMaxTreeNesting) return;
    TreeScope inner = scope;
    inner.nesting = scope.nesting + 1;
    drawTree(scene, inner, xml::chosenBranch(item));
    return;
  }
  // The hidden check runs on each real shape, never on the AlternateContent wrapper. Element kinds
  // not listed below are ignored.
  if (hiddenOnThisLevel(scene, scope, item)) return;
  if (kind == "sp" || kind == "cxnSp") drawShape(scene, scope, item);
  else if (kind == "pic") drawPicture(scene, scope, item);
  else if (kind == "grpSp") drawGroup(scene, scope, item);
  else if (kind == "graphicFrame") drawGraphicFrame(scene, scope, item);
}

// The drawing part behind a SmartArt frame: the data part's dataModelExt names the slide's
// relationship to it; without one, the part's first diagram drawing stands in.
const Relationship* diagramDrawingOf(const Scene& scene, const TreeScope& scope, const pugi::xml_node& relIds) {
  const Relationships& rels = scope.part->rels;
  // r:dm is resolved in the frame's own part. The relId of every dataModelExt is looked up in that
  // same set, not in the data part's relationships, and the first one found wins.
  if (const Relationship* data = rels.byId(relIds.attribute("r:dm").value())) {
    if (xml::PartRef dataPart = scene.deck.part(data->target)) {
      for (pugi::xml_node ext : xml::child(dataPart->root(), "extLst").children()) {
        pugi::xml_node model = xml::child(ext, "dataModelExt");
        if (const Relationship* drawing = rels.byId(model.attribute("relId").value())) return drawing;
      }
    }
  }
  return rels.byType("/diagramDrawing");
}

void drawDiagram(Scene& scene, const TreeScope& scope, const pugi::xml_node& relIds, const ShapeFrame& frame) {
  const Relationship* rel = diagramDrawingOf(scene, scope, relIds);
  xml::PartRef drawing = rel ? scene.deck.part(rel->target) : nullptr;
  // Nothing is drawn when no drawing part resolves or the nesting cap is reached.
  if (!drawing || scope.nesting >= kMaxTreeNesting) return;
  TreeScope inner = scope;
  // Switching part makes the relationships of shapes inside the drawing, such as images, resolve
  // against the drawing part rather than the slide.
  inner.part = drawing.get();
  inner.depth = scope.depth + 1;
  inner.nesting = scope.nesting + 1;
  // The drawing's shapes are placed relative to the frame.
  inner.toSlide = then(Transform{1, 0, 0, 1, frame.x, frame.y}, scope.toSlide);
  drawTree(scene, inner, xml::child(drawing->root(), "spTree"));
}

}  // namespace

void drawTree(Scene& scene, const TreeScope& scope, const pugi::xml_node& tree) {
  for (pugi::xml_node item : tree.children()) {
    // Text and comment nodes are skipped, and elements are drawn in document order.
    if (item.type() == pugi::node_element) drawItem(scene, scope, item);
  }
}

void drawGraphicFrame(Scene& scene, const TreeScope& scope, const pugi::xml_node& frameNode) {
  ShapeFrame frame;
  // The frame is passed to tables and diagrams only. The OLE branch draws its pic element like any
  // other picture.
  readFrame(xml::child(frameNode, "xfrm"), frame);
  pugi::xml_node data = xml::path(frameNode, "graphic/graphicData");
  std::string_view uri = data.attribute("uri").value();
  if (uri == kTableUri) {
    drawTable(scene, scope, xml::child(data, "tbl"), frame);
  } else if (uri == kDiagramUri) {
    drawDiagram(scene, scope, xml::child(data, "relIds"), frame);
  } else if (uri == kOleUri) {
    // The object's preview picture, written inside p:oleObj (directly or in alternate content).
    pugi::xml_node ole = xml::child(data, "oleObj");
    // When alternate content is present, its chosen branch replaces the direct oleObj. If that
    // branch has no oleObj, nothing is drawn.
    if (pugi::xml_node alternate = xml::child(data, "AlternateContent")) ole = xml::child(xml::chosenBranch(alternate), "oleObj");
    if (pugi::xml_node pic = xml::child(ole, "pic")) drawPicture(scene, scope, pic);
  }
}

ImageLookup imagesOf(const Scene& scene, const TreeScope& scope) { return imagesOfPart(scene.deck, scope.part); }

ImageLookup imagesOfPart(const Deck& deck, const xml::Part* part) {
  // The lookup holds pointers to the deck and part, so it must not outlive them. With a null part,
  // every id gives a null image.
  return [deck = &deck, part](std::string_view id) -> ImageRef {
    const Relationship* rel = part ? part->rels.byId(id) : nullptr;
    return rel ? deck->image(rel->target) : nullptr;
  };
}

pugi::xml_node cNvPrOf(const pugi::xml_node& shape) {
  // Only the first child whose name starts with "nv" and is longer than two characters is
  // examined. If it has no cNvPr, the result is an empty node.
  for (pugi::xml_node c = shape.first_child(); c; c = c.next_sibling()) {
    std::string_view name = xml::localName(c);
    if (name.size() > 2 && name.substr(0, 2) == "nv") return xml::child(c, "cNvPr");
  }
  return {};
}

std::uint32_t shapeIdOf(const pugi::xml_node& shape) {
  double id = xml::number(cNvPrOf(shape), "id", 0);
  // NaN, negative and too-large ids give 0. Fractions are truncated, so "12.7" gives 12 and
  // "4294967296" gives 0.
  return id >= 0 && id < 4294967296.0 ? static_cast<std::uint32_t>(id) : 0;
}

}  // namespace show
