// Where a body's lines go: the room inside the insets, turned for vertical text and rotation.
#pragma once

#include "show/display_list.h"
#include "show/text/text_body.h"

namespace show {

// outer ∘ inner: inner applies first.
Transform compose(const Transform& outer, const Transform& inner);

// A turn by degrees clockwise (y runs down) about a centre.
Transform rotationAbout(Point centre, double degrees);

struct TextFrame {
  Rect room;            // where lines are laid out, in unturned coordinates, insets taken off
  Transform transform;  // from those coordinates to the slide's
};

// The frame of a body in a shape's box. Vertical text is laid out in the box turned a quarter
// (width and height swapped about the same centre), then turned back: clockwise for vert and
// eaVert (upright CJK is drawn as vert), anticlockwise for vert270. The insets stay on the
// shape's sides, so in a turned frame each takes the side it lands on. The body's rotation
// turns the frame further about the box's centre; upright text undoes the shape's own turn.
TextFrame textFrame(const TextBody& body, const Rect& box, const Transform& shapeTransform);

}  // namespace show
