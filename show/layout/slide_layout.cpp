// Laying out a slide: background, master and layout shapes unless hidden, then the slide's own.
#include "show/layout/slide_layout.h"

namespace show {
namespace {

Path rectangle(double width, double height) {
  return Path{{PathVerb::kMove, PathVerb::kLine, PathVerb::kLine, PathVerb::kLine, PathVerb::kClose},
              {{0, 0}, {width, 0}, {width, height}, {0, height}}};
}

std::optional<Brush> backgroundBrush(const Deck& deck, const xml::Part& part, const pugi::xml_node& bg,
                                     const Theme& theme, const ColourContext& colours) {
  Rect bounds{0, 0, deck.width, deck.height};
  // Relationship ids are looked up in the part that holds the background, so a background on a
  // master or layout finds that part's own image and not one of the slide's.
  ImageLookup images = [&deck, &part](std::string_view id) -> ImageRef {
    const Relationship* rel = part.rels.byId(id);
    return rel ? deck.image(rel->target) : nullptr;
  };
  // An explicit bgPr wins outright; otherwise bgRef chooses a theme fill by its idx, and the
  // reference's own colour becomes the placeholder colour that the theme fill's phClr takes.
  if (pugi::xml_node bgPr = xml::child(bg, "bgPr")) return brushOf(findFill(bgPr), colours, images, bounds);
  pugi::xml_node bgRef = xml::child(bg, "bgRef");
  ColourContext withPlaceholder = colours;
  withPlaceholder.placeholder = readColour(bgRef, colours);
  // The style's picture, if any, is the theme's.
  return brushOf(themeFill(theme, xml::number(bgRef, "idx")), withPlaceholder, imagesOfPart(deck, theme.part.get()),
                 bounds);
}

// Master and layout shapes show unless the slide (or the layout) says showMasterSp="0".
bool showsShapesOf(const xml::PartRef& part) { return !part || xml::flag(part->root(), "showMasterSp", true); }

// Each level starts from a fresh TreeScope that carries only its part and level; a missing part
// draws nothing.
void drawLevel(Scene& scene, const xml::PartRef& part, TreeLevel level) {
  if (!part) return;
  TreeScope scope;
  scope.part = part.get();
  scope.level = level;
  drawTree(scene, scope, xml::path(part->root(), "cSld/spTree"));
}

}  // namespace

std::optional<Brush> backgroundOf(const Deck& deck, const SlideModel& slide, const ColourContext& colours) {
  // The parts are searched slide, layout, master, and the first one with cSld/bg wins, so a
  // slide's own background hides the layout's and the master's; absent parts are skipped.
  for (const xml::PartRef& part : {slide.slide, slide.layout, slide.master->part}) {
    if (!part) continue;
    if (pugi::xml_node bg = xml::path(part->root(), "cSld/bg")) {
      return backgroundBrush(deck, *part, bg, slide.master->theme, colours);
    }
  }
  return std::nullopt;
}

DisplayList layoutSlide(const Deck& deck, std::size_t index, TextMeasurer& measurer, const Visibility& visibility,
                        const FieldValues& fields, std::vector<TextBody>* texts) {
  DisplayList list;
  list.width = deck.width;
  list.height = deck.height;
  std::unique_ptr<SlideModel> slide = deck.slide(index);
  // A slide that cannot be read shows white, and costs nothing else.
  Brush background = SolidBrush{0xFFFFFFFF};
  // An unreadable slide still gives a full-size white rectangle, so callers always get a list with
  // a background item first.
  if (!slide) {
    list.items.push_back(FillPath{rectangle(deck.width, deck.height), {}, background});
    return list;
  }
  // The placeholder colour starts empty; only a style reference (bgRef, fillRef, lnRef, effectRef)
  // fills it in for its own lookup.
  ColourContext colours{&slide->master->theme, &slide->colourMap, std::nullopt};
  if (std::optional<Brush> brush = backgroundOf(deck, *slide, colours)) background = std::move(*brush);
  list.items.push_back(FillPath{rectangle(deck.width, deck.height), {}, std::move(background)});
  Scene scene{deck, *slide, colours, measurer, fields, visibility, list.items, texts, &list.links};
  // The slide's flag hides both the layout's shapes and the master's, while the layout's flag
  // hides only the master's; for example a slide with showMasterSp="1" and a layout with "0" shows
  // the layout's shapes but not the master's.
  bool slideShowsLayout = showsShapesOf(slide->slide);
  // Levels are drawn master, layout, slide, so later levels paint over earlier ones.
  if (slideShowsLayout && showsShapesOf(slide->layout)) drawLevel(scene, slide->master->part, TreeLevel::kMaster);
  if (slideShowsLayout) drawLevel(scene, slide->layout, TreeLevel::kLayout);
  drawLevel(scene, slide->slide, TreeLevel::kSlide);
  return list;
}

}  // namespace show
