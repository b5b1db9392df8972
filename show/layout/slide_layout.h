// One slide laid out: background, the master's and layout's own shapes, the slide's shapes.
#pragma once

#include "show/display_list.h"
#include "show/layout/scene.h"

namespace show {

DisplayList layoutSlide(const Deck& deck, std::size_t index, TextMeasurer& measurer, const Visibility& visibility,
                        const FieldValues& fields, std::vector<TextBody>* texts = nullptr);

// The first p:bg of slide, layout, master, as a brush over the slide; empty when none is found.
std::optional<Brush> backgroundOf(const Deck& deck, const SlideModel& slide, const ColourContext& colours);

}  // namespace show
