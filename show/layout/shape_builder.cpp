// Shapes and pictures into display items: shadow, fill, outline, arrowheads, text.
#include <cstring>

#include "show/layout/links.h"
#include "show/layout/shape_style.h"
#include "show/model/colour.h"
#include "show/model/placeholders.h"
#include "show/text/text_layout.h"

namespace show {
namespace {

// Composes t with a pure translation by (dx, dy), which is used to offset the shadow.
Transform translated(const Transform& t, double dx, double dy) { return then(t, Transform{1, 0, 0, 1, dx, dy}); }

// Shaded sub-paths (the darker side of a cube, say) of a solid fill.
Brush shaded(const Brush& brush, PathShade shade) {
  // Only solid brushes are shaded; gradients, pictures and patterns draw shaded paths unchanged.
  // Darken and darkenLess use the shade rule, and the lighten kinds use tint. Darken and lighten
  // take 60000, and the less kinds take 80000.
  const SolidBrush* solid = std::get_if<SolidBrush>(&brush);
  if (!solid || shade == PathShade::kNormal) return brush;
  const char* rule = shade == PathShade::kDarken || shade == PathShade::kDarkenLess ? "shade" : "tint";
  double value = shade == PathShade::kDarken || shade == PathShade::kLighten ? 60000 : 80000;
  return SolidBrush{argbOf(applyColourTransform(rgbaOf(solid->colour), rule, value))};
}

void emitArrow(Scene& scene, const LineStyle& line, const std::string& type, const std::string& width,
               const std::string& length, Point tip, Point direction, const Transform& transform) {
  // An empty or "none" end type draws no arrowhead.
  if (type.empty() || type == "none") return;
  ArrowHead head = arrowHead(type, width, length, line.pen.width, tip, direction);
  // A filled head is painted in the pen's colour, and an open head is stroked with the pen itself.
  if (head.filled) scene.out.push_back(FillPath{std::move(head.path), transform, SolidBrush{line.pen.colour}});
  else scene.out.push_back(StrokePath{std::move(head.path), transform, line.pen});
}

void emitOutline(Scene& scene, const ShapeLook& look, const Transform& transform) {
  const ShapeOutline& outline = look.outline;
  // A shadow is drawn only for a filled shape and only under paths that fill. It is emitted first
  // so that the fill covers it.
  if (look.shadow && look.fill) {
    Transform offset = translated(transform, look.shadow->dx, look.shadow->dy);
    for (const ShapePath& p : outline.paths) {
      if (p.fill != PathShade::kNone) scene.out.push_back(FillPath{p.path, offset, SolidBrush{look.shadow->colour}});
    }
  }
  // Every fill is emitted before any stroke, so outlines lie over the fills of all the shape's
  // paths.
  for (const ShapePath& p : outline.paths) {
    if (look.fill && p.fill != PathShade::kNone) scene.out.push_back(FillPath{p.path, transform, shaded(*look.fill, p.fill)});
  }
  // An invisible line also suppresses both arrowheads.
  if (!look.line.visible) return;
  for (const ShapePath& p : outline.paths) {
    if (p.stroke) scene.out.push_back(StrokePath{p.path, transform, look.line.pen});
  }
  const LineStyle& l = look.line;
  emitArrow(scene, l, l.headType, l.headWidth, l.headLength, outline.start, outline.startDirection, transform);
  emitArrow(scene, l, l.tailType, l.tailWidth, l.tailLength, outline.end, outline.endDirection, transform);
}

// A paragraph that a build has not yet revealed keeps its place but shows nothing.
void hideParagraphs(TextBody& body, const std::set<int>& hidden) {
  // Indices outside the body are ignored. A colour of 0 is fully transparent, so the text still
  // takes its space but shows nothing.
  for (int index : hidden) {
    if (index < 0 || static_cast<std::size_t>(index) >= body.paragraphs.size()) continue;
    TextParagraph& p = body.paragraphs[static_cast<std::size_t>(index)];
    for (TextRun& run : p.runs) run.colour = 0, run.highlight = 0;
    if (p.bullet.kind != Bullet::Kind::kNone) p.bullet.colour = 0;
  }
}

void emitText(Scene& scene, const TreeScope& scope, const pugi::xml_node& shape, const ShapeLook& look,
              const std::vector<pugi::xml_node>& chain) {
  pugi::xml_node txBody = xml::child(shape, "txBody");
  if (!txBody || !xml::child(txBody, "p")) return;
  TextBody body = readTextBody(txBody, textSourcesOf(scene, scope, shape, chain), scene.colours, scene.fields);
  // Hidden paragraphs are looked up by shape id and only for slide-level shapes, so master and
  // layout text is never hidden.
  if (scope.level == TreeLevel::kSlide) {
    auto hidden = scene.visibility.hiddenParagraphs.find(shapeIdOf(shape));
    if (hidden != scene.visibility.hiddenParagraphs.end()) hideParagraphs(body, hidden->second);
  }
  // The kept copy already has hidden paragraphs blanked, but it is taken before links are
  // numbered, so its runs carry no link numbers.
  if (scene.texts) scene.texts->push_back(body);
  Rect box = look.outline.textBox;
  ShapeFrame frame = look.frame;
  // A diagram drawing's shape names its text's own frame (dsp:txXfrm), in its parent's coordinates.
  if (ShapeFrame text; readFrame(xml::child(shape, "txXfrm"), text)) {
    frame = text;
    box = Rect{0, 0, text.width, text.height};
  }
  // Autofit to shape only grows the text box to the measured height of the wrapped text and never
  // shrinks it.
  if (body.autofit == TextAutofit::kShape && body.wrap) {
    box.height = std::max(box.height, measureTextHeight(body, box.width, scene.measurer));
  }
  std::vector<SlideLink> links;
  numberRunLinks(scene, scope, body, links);
  // The output position is recorded before layout so that addRunLinks looks only at the items this
  // text body adds.
  const std::size_t firstItem = scene.out.size();
  layoutText(body, box, then(textTransform(frame), scope.toSlide), scene.measurer, scene.out);
  addRunLinks(scene, links, firstItem);
}

// Decides whether a picture's bytes go to DrawMetafile rather than DrawImage by checking fixed
// header bytes.
bool isMetafile(const ImageData& image) {
  const std::vector<std::uint8_t>& b = image.bytes;
  static constexpr std::uint8_t kEmfSignature[4] = {0x20, 0x45, 0x4D, 0x46};  // " EMF" at offset 40
  static constexpr std::uint8_t kPlaceableWmf[4] = {0xD7, 0xCD, 0xC6, 0x9A};
  if (b.size() >= 44 && std::memcmp(b.data() + 40, kEmfSignature, 4) == 0) return true;
  if (b.size() >= 4 && std::memcmp(b.data(), kPlaceableWmf, 4) == 0) return true;
  // A WMF without its placeable header: a memory (1) or disk (2) metafile, header of 9 words.
  return b.size() >= 18 && (b[0] == 1 || b[0] == 2) && b[1] == 0 && b[2] == 9 && b[3] == 0;
}

}  // namespace

// Draws in this order: shadow, fills, strokes and arrowheads, then the link area, and the text
// last so it lies on top. The placeholder chain feeds both the look and the text sources.
void drawShape(Scene& scene, const TreeScope& scope, const pugi::xml_node& shape) {
  std::vector<pugi::xml_node> chain = placeholderChainOf(scene, scope, shape);
  ShapeLook look = resolveLook(scene, scope, shape, chain);
  Transform transform = then(frameTransform(look.frame), scope.toSlide);
  emitOutline(scene, look, transform);
  addShapeLink(scene, scope, shape, transform, look.frame.width, look.frame.height);
  emitText(scene, scope, shape, look, chain);
}

void drawPicture(Scene& scene, const TreeScope& scope, const pugi::xml_node& pic) {
  std::vector<pugi::xml_node> chain = placeholderChainOf(scene, scope, pic);
  ShapeLook look = resolveLook(scene, scope, pic, chain);
  Transform transform = then(frameTransform(look.frame), scope.toSlide);
  pugi::xml_node blipFill = xml::child(pic, "blipFill");
  // The brush is built in the frame's own space (0, 0, width, height); the transform maps it to
  // the slide.
  std::optional<Brush> brush = brushOf(blipFill, scene.colours, imagesOf(scene, scope),
                                       Rect{0, 0, look.frame.width, look.frame.height});
  const PictureBrush* picture = brush ? std::get_if<PictureBrush>(&*brush) : nullptr;
  // The picture is clipped only when it resolved and the outline has exactly one path, and the
  // prst attribute is anything other than rect. Geometry without prstGeom gives an empty value and
  // clips too.
  bool clipped = picture && look.outline.paths.size() == 1 && xml::path(pic, "spPr/prstGeom").attribute("prst").value() != std::string_view("rect");
  if (clipped) scene.out.push_back(PushClip{look.outline.paths[0].path, transform});
  if (picture && isMetafile(*picture->image)) {
    scene.out.push_back(DrawMetafile{picture->image, picture->crop, picture->bounds, transform});
  } else if (picture) {
    scene.out.push_back(DrawImage{picture->image, picture->crop, picture->bounds, transform, picture->alpha});
  }
  // Closes the clip pushed above, so the outline drawn next is not clipped.
  if (clipped) scene.out.push_back(PopClip{});
  // Fill and shadow are dropped so that only the border and arrowheads are drawn over the picture.
  // Without a fill, emitOutline draws no shadow either.
  look.fill.reset();
  look.shadow.reset();
  emitOutline(scene, look, transform);
  addShapeLink(scene, scope, pic, transform, look.frame.width, look.frame.height);
}

}  // namespace show
