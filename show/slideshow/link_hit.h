// Which link a click on the slide follows.
#pragma once

#include <optional>
#include <vector>

#include "show/slideshow/show_source.h"
#include "show/slideshow/slide_show.h"

namespace show {

// The topmost of areas that holds (x, y), in the slide's coordinates; null when none does.
const SlideLink* linkAt(const std::vector<LinkArea>& areas, double x, double y);
// What following link means in a show of deck: slides are counted among those shown, and a link to
// a hidden slide goes to the next shown one; none when nothing is left to go to.
std::optional<LinkTarget> targetOf(const SlideLink& link, const ShowDeck& deck);

}  // namespace show
