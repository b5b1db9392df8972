// What laying out one slide shares while it walks the shape trees of master, layout and slide.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "show/display_list.h"
#include "show/layout/fill.h"
#include "show/layout/transform.h"
#include "show/model/deck.h"
#include "show/model/text_reader.h"
#include "show/text_measure.h"

namespace show {

// What the click state hides: whole shapes, or some paragraphs of a shape.
struct Visibility {
  std::set<std::uint32_t> hiddenShapes;
  std::map<std::uint32_t, std::set<int>> hiddenParagraphs;
};

struct Scene {
  const Deck& deck;
  const SlideModel& slide;
  ColourContext colours;
  TextMeasurer& measurer;
  FieldValues fields;
  Visibility visibility;
  std::vector<DisplayItem>& out;
  std::vector<TextBody>* texts = nullptr;  // when set, every text body laid out is kept here too
  std::vector<LinkArea>* links = nullptr;  // when set, where clicks follow links
};

enum class TreeLevel : std::uint8_t { kMaster, kLayout, kSlide };

// Where a shape tree sits: the part whose relationships its ids name, its level, and the
// transform from its coordinates to the slide's.
struct TreeScope {
  const xml::Part* part = nullptr;
  TreeLevel level = TreeLevel::kSlide;
  Transform toSlide;
  int depth = 0;    // groups and drawings entered; placeholders live at depth 0 only
  int nesting = 0;  // every tree entered, alternate content included; bounded
  pugi::xml_node groupFill;  // what a:grpFill stands for inside a group
};

constexpr int kMaxTreeNesting = 32;

// Draws the shapes of a p:spTree (or a group, or a drawing part's tree) in order.
void drawTree(Scene& scene, const TreeScope& scope, const pugi::xml_node& tree);
// One p:sp or p:cxnSp; one p:pic.
void drawShape(Scene& scene, const TreeScope& scope, const pugi::xml_node& shape);
void drawPicture(Scene& scene, const TreeScope& scope, const pugi::xml_node& pic);
// A p:graphicFrame: a table, a SmartArt drawing, an OLE object's picture.
void drawGraphicFrame(Scene& scene, const TreeScope& scope, const pugi::xml_node& frame);
// An a:tbl in the frame's box.
void drawTable(Scene& scene, const TreeScope& scope, const pugi::xml_node& table, const ShapeFrame& frame);

// Pictures by relationship id of the scope's part.
ImageLookup imagesOf(const Scene& scene, const TreeScope& scope);
// Pictures by relationship id of any part: a theme's fill styles name pictures of the theme.
ImageLookup imagesOfPart(const Deck& deck, const xml::Part* part);
// A shape's non-visual properties (the cNvPr of its nv*Pr child); empty when none.
pugi::xml_node cNvPrOf(const pugi::xml_node& shape);
// A shape's id (cNvPr id), 0 when none.
std::uint32_t shapeIdOf(const pugi::xml_node& shape);

}  // namespace show
