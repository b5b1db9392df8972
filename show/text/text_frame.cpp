// The text frame: insets, the quarter turn of vertical text, and text rotation.
#include "show/text/text_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace show {

Transform compose(const Transform& outer, const Transform& inner) {
  return {outer.a * inner.a + outer.c * inner.b,
          outer.b * inner.a + outer.d * inner.b,
          outer.a * inner.c + outer.c * inner.d,
          outer.b * inner.c + outer.d * inner.d,
          outer.a * inner.e + outer.c * inner.f + outer.e,
          outer.b * inner.e + outer.d * inner.f + outer.f};
}

Transform rotationAbout(Point centre, double degrees) {
  // Whole quarter turns exactly, so vertical text lands on whole coordinates.
  const double turns = degrees / 90;
  double cosine = 0, sine = 0;
  if (turns == std::round(turns)) {
    const int quarter = ((static_cast<int>(std::round(turns)) % 4) + 4) % 4;
    constexpr double kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
    cosine = kCos[quarter];
    sine = kSin[quarter];
  } else {
    const double radians = degrees * std::numbers::pi / 180;
    cosine = std::cos(radians);
    sine = std::sin(radians);
  }
  return {cosine, sine, -sine, cosine,
          centre.x - cosine * centre.x + sine * centre.y,
          centre.y - sine * centre.x - cosine * centre.y};
}

TextFrame textFrame(const TextBody& body, const Rect& box, const Transform& shapeTransform) {
  const Point centre{box.x + box.width / 2, box.y + box.height / 2};
  double quarter = 0;
  if (body.vertical == TextVertical::kVertical || body.vertical == TextVertical::kEastAsianVertical) quarter = 90;
  if (body.vertical == TextVertical::kVertical270) quarter = -90;
  Rect turned = box;
  if (quarter != 0) turned = {centre.x - box.height / 2, centre.y - box.width / 2, box.height, box.width};
  // The insets in the frame's own sense: its left, top, right and bottom.
  struct Insets {
    double left, top, right, bottom;
  };
  Insets in{body.insetLeft, body.insetTop, body.insetRight, body.insetBottom};
  if (quarter == 90) {  // the frame's top faces the shape's right
    in = {body.insetTop, body.insetRight, body.insetBottom, body.insetLeft};
  } else if (quarter == -90) {  // the frame's top faces the shape's left
    in = {body.insetBottom, body.insetLeft, body.insetTop, body.insetRight};
  }
  TextFrame frame;
  frame.room = {turned.x + in.left, turned.y + in.top, std::max(0.0, turned.width - in.left - in.right),
                std::max(0.0, turned.height - in.top - in.bottom)};
  double degrees = quarter + body.rotation;
  if (body.upright) {
    degrees -= std::atan2(shapeTransform.b, shapeTransform.a) * 180 / std::numbers::pi;
  }
  frame.transform = compose(shapeTransform, rotationAbout(centre, degrees));
  return frame;
}

}  // namespace show
