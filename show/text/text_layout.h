// Text layout: a shape's resolved text body into drawn text items.
#pragma once

#include <vector>

#include "show/display_list.h"
#include "show/text/text_body.h"
#include "show/text_measure.h"

namespace show {

// Lays the body out inside box (the shape's box in its own coordinates, EMU, before insets)
// and appends one DrawTextRun per run piece per line (bullets included) whose transform is
// shapeTransform composed with the text's rotation or vertical quarter turn about the box's
// centre. Text that does not fit overflows the box; nothing is clipped.
void layoutText(const TextBody& body, const Rect& box, const Transform& shapeTransform,
                TextMeasurer& measurer, std::vector<DisplayItem>& out);

// The height the text needs at boxWidth (insets included), for a box that grows to fit its
// text. It measures horizontal lines; a vertical body's caller passes the box's height.
double measureTextHeight(const TextBody& body, double boxWidth, TextMeasurer& measurer);

}  // namespace show
