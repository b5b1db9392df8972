// What a slide looks like once laid out: a flat list of drawing items in slide coordinates
// (EMU, 914400 to the inch), drawn in order through a Painter. Nothing here knows XML.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace show {

// 0xAARRGGBB, straight (not premultiplied) alpha.
using Argb = std::uint32_t;

struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// Maps (x, y) to (a*x + c*y + e, b*x + d*y + f).
struct Transform {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// A path of moves, lines and cubic Béziers; arcs are already Béziers.
enum class PathVerb : std::uint8_t { kMove, kLine, kCubic, kClose };
struct Path {
  std::vector<PathVerb> verbs;
  std::vector<Point> points;  // one per move and line, three per cubic, none per close
};

struct GradientStop {
  double position = 0;  // 0 to 1
  Argb colour = 0;
};

// An encoded picture (PNG, JPEG, GIF, BMP, TIFF), decoded by the painter once per item.
struct ImageData {
  std::vector<std::uint8_t> bytes;
  std::string key;  // the part name, so a painter may cache what it decoded
};
using ImageRef = std::shared_ptr<const ImageData>;

// Fractions of the picture cut off each side (may be negative: the picture is then padded).
struct Crop {
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct SolidBrush {
  Argb colour = 0;
};
// Colours run along the line at `angle` degrees (clockwise from the x axis) across the bounds.
struct LinearBrush {
  std::vector<GradientStop> stops;
  double angle = 0;
  Rect bounds;
};
// Colours run from `focus` (the first stop) outwards to the edge of the bounds (the last stop).
struct RadialBrush {
  std::vector<GradientStop> stops;
  Rect bounds;
  Point focus;
};
// A picture stretched into `bounds` (after the crop), or tiled from `bounds`' origin.
struct PictureBrush {
  ImageRef image;
  Crop crop;
  Rect bounds;
  bool tile = false;
  double tileScaleX = 1, tileScaleY = 1;  // with tile: the picture's size is its own times these
  double alpha = 1;
};
// An 8 x 8 pattern: bit (y * 8 + x), lowest first, set where the foreground shows.
struct PatternBrush {
  std::uint64_t bits = 0;
  Argb foreground = 0;
  Argb background = 0;
};
using Brush = std::variant<SolidBrush, LinearBrush, RadialBrush, PictureBrush, PatternBrush>;

enum class LineCap : std::uint8_t { kFlat, kRound, kSquare };
enum class LineJoin : std::uint8_t { kMiter, kRound, kBevel };
struct Pen {
  Argb colour = 0xFF000000;
  double width = 12700;       // EMU
  std::vector<double> dashes;  // on, off, ... in multiples of the width; empty is solid
  LineCap cap = LineCap::kFlat;
  LineJoin join = LineJoin::kRound;
};

struct FillPath {
  Path path;
  Transform transform;  // from the path's coordinates to the slide's
  Brush brush;
};

// Arrowheads arrive as FillPath items of their own.
struct StrokePath {
  Path path;
  Transform transform;
  Pen pen;
};

// A picture into `bounds` (in transform's coordinates), after its crop.
struct DrawImage {
  ImageRef image;
  Crop crop;
  Rect bounds;
  Transform transform;
  double alpha = 1;
};

// An enhanced metafile or a placeable WMF, played into `bounds`.
struct DrawMetafile {
  ImageRef metafile;
  Crop crop;
  Rect bounds;
  Transform transform;
};

struct FontFace {
  std::u16string family;  // already chosen for the text's script; empty lets the painter choose
  double size = 18;       // points
  bool bold = false;
  bool italic = false;
};

// One run's piece on one line, its baseline's left end at `origin` (in transform's coordinates).
struct DrawTextRun {
  std::u16string text;
  FontFace font;
  Point origin;
  Transform transform;  // rotation and, for vertical text, the quarter turn
  Argb colour = 0xFF000000;
  Argb highlight = 0;  // 0 when none
  double width = 0;    // as measured, for underline, strike and highlight
  bool underline = false;
  bool strike = false;
  std::uint32_t link = 0;  // 1-based among the shape's run links, for their click areas; 0: none
};

// Items drawn between a PushClip and its PopClip are cut to the path.
struct PushClip {
  Path path;
  Transform transform;
};
struct PopClip {};

using DisplayItem =
    std::variant<FillPath, StrokePath, DrawImage, DrawMetafile, DrawTextRun, PushClip, PopClip>;

// Where a click on the slide goes (a:hlinkClick on a shape or a run).
struct SlideLink {
  enum class Kind : std::uint8_t { kSlide, kNextSlide, kPreviousSlide, kFirstSlide, kLastSlide, kEndShow, kWeb };
  Kind kind = Kind::kWeb;
  std::size_t slide = 0;  // kSlide: the deck's index of the slide
  std::string address;    // kWeb: as the file holds it
  bool operator==(const SlideLink&) const = default;
};
struct LinkArea {
  Rect bounds;  // in the slide's coordinates, upright around the shape or run as drawn
  SlideLink link;
};

struct DisplayList {
  double width = 0;   // the slide's size, EMU
  double height = 0;
  std::vector<DisplayItem> items;
  std::vector<LinkArea> links;  // later ones lie on top
};

}  // namespace show
