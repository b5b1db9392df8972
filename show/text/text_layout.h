// Text layout: a resolved text body into glyph runs on lines inside a box.
#pragma once

#include <vector>

#include "show/display_list.h"
#include "show/text/text_body.h"
#include "show/text_measure.h"

namespace show {

// Lays body out inside box (in the shape's own coordinates), appending DrawText items whose
// transform is shapeTransform.
void layoutText(const TextBody& body, const Rect& box, const Transform& shapeTransform, TextMeasurer& measurer,
                std::vector<DisplayItem>& out);

// The height the body's text needs at the given box width, insets included (spAutoFit's growth).
double measureTextHeight(const TextBody& body, double boxWidth, TextMeasurer& measurer);

}  // namespace show
