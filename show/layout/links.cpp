// Links on shapes and runs: what a click on them does, and where they lie on the slide.
#include "show/layout/links.h"

#include <algorithm>
#include <cmath>

#include "show/units.h"

namespace show {
namespace {

constexpr std::string_view kSlideJump = "ppaction://hlinksldjump";
constexpr std::string_view kShowJump = "ppaction://hlinkshowjump?jump=";

struct NamedJump {
  std::string_view name;
  SlideLink::Kind kind;
};
constexpr NamedJump kJumps[] = {
    {"nextslide", SlideLink::Kind::kNextSlide},   {"previousslide", SlideLink::Kind::kPreviousSlide},
    {"firstslide", SlideLink::Kind::kFirstSlide}, {"lastslide", SlideLink::Kind::kLastSlide},
    {"endshow", SlideLink::Kind::kEndShow},
};

// Looks up the id in the scope part's relationships and matches its target against each slide's
// part. The result is that slide's index in deck order. A scope without a part, an unknown id or a
// target that is not a slide gives no link.
std::optional<SlideLink> slideJump(const Scene& scene, const TreeScope& scope, std::string_view id) {
  const Relationship* rel = scope.part ? scope.part->rels.byId(id) : nullptr;
  if (!rel) return std::nullopt;
  const std::vector<SlideEntry>& slides = scene.deck.slides;
  auto found = std::find_if(slides.begin(), slides.end(), [&](const SlideEntry& s) { return s.part == rel->target; });
  if (found == slides.end()) return std::nullopt;
  SlideLink link;
  link.kind = SlideLink::Kind::kSlide;
  link.slide = static_cast<std::size_t>(found - slides.begin());
  return link;
}

// The upright box around a box's four corners after t.
Rect boundsOf(const Transform& t, double x, double y, double width, double height) {
  // All four corners are transformed because a rotation or skew can move any of them to an
  // extreme. For example, a 10 x 5 box turned 90 degrees gives an upright box 5 wide and 10 high.
  const Point corners[] = {apply(t, {x, y}), apply(t, {x + width, y}), apply(t, {x, y + height}),
                           apply(t, {x + width, y + height})};
  double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (const Point& p : corners) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  return Rect{left, top, right - left, bottom - top};
}

}  // namespace

std::optional<SlideLink> resolveLink(const Scene& scene, const TreeScope& scope, std::string_view action,
                                     std::string_view id) {
  // An empty action is a plain hyperlink: the address is the target of an external relationship,
  // and an empty target gives no link.
  if (action.empty()) {
    const Relationship* rel = scope.part ? scope.part->rels.externalById(id) : nullptr;
    if (!rel || rel->target.empty()) return std::nullopt;
    SlideLink link;
    link.address = rel->target;
    return link;
  }
  if (action == kSlideJump) return slideJump(scene, scope, id);
  // Any other action must start with the show-jump prefix. The text after its "=" must be one of
  // the named jumps, and anything else is not followed.
  if (action.substr(0, kShowJump.size()) != kShowJump) return std::nullopt;
  const std::string_view jump = action.substr(kShowJump.size());
  for (const NamedJump& j : kJumps) {
    // Named jumps leave the slide index at 0 and carry no address.
    if (jump == j.name) return SlideLink{j.kind, 0, {}};
  }
  return std::nullopt;
}

void addShapeLink(Scene& scene, const TreeScope& scope, const pugi::xml_node& shape, const Transform& transform,
                  double width, double height) {
  if (!scene.links) return;
  // A shape without cNvPr or hlinkClick adds no area.
  const pugi::xml_node click = xml::child(cNvPrOf(shape), "hlinkClick");
  if (!click) return;
  if (std::optional<SlideLink> link = resolveLink(scene, scope, click.attribute("action").value(), click.attribute("r:id").value())) {
    scene.links->push_back({boundsOf(transform, 0, 0, width, height), std::move(*link)});
  }
}

// Each run whose link resolves gets its 1-based position in links, so a run link of 0 means no
// link. A run whose link fails to resolve keeps its previous number.
void numberRunLinks(const Scene& scene, const TreeScope& scope, TextBody& body, std::vector<SlideLink>& links) {
  if (!scene.links) return;
  for (TextParagraph& paragraph : body.paragraphs) {
    for (TextRun& run : paragraph.runs) {
      if (run.linkAction.empty() && run.linkId.empty()) continue;
      if (std::optional<SlideLink> link = resolveLink(scene, scope, run.linkAction, run.linkId)) {
        links.push_back(std::move(*link));
        run.link = static_cast<std::uint32_t>(links.size());
      }
    }
  }
}

// Only items from firstItem on are scanned, so runs drawn by earlier text bodies, which are
// numbered against other lists, are not matched.
void addRunLinks(Scene& scene, const std::vector<SlideLink>& links, std::size_t firstItem) {
  if (!scene.links || links.empty()) return;
  for (std::size_t i = firstItem; i < scene.out.size(); ++i) {
    const DrawTextRun* run = std::get_if<DrawTextRun>(&scene.out[i]);
    if (!run || run->link == 0 || run->link > links.size()) continue;
    // The line's height around the baseline, as the run's size gives it.
    const double size = run->font.size * kEmuPerPoint;
    // The box reaches 0.9 of the font size above the baseline and 0.3 below it. For example, at 10
    // points it runs from baseline - 9 pt to baseline + 3 pt, converted to EMU.
    const Rect box = boundsOf(run->transform, run->origin.x, run->origin.y - 0.9 * size, run->width, 1.2 * size);
    scene.links->push_back({box, links[run->link - 1]});
  }
}

}  // namespace show
