// Click builds (p:timing): the entrance and exit steps of a slide, and what a click state hides.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "show/engine.h"
#include "show/model/xml.h"

namespace show {

// The steps of the main sequence, in the file's order.
SlideBuilds readBuilds(const pugi::xml_node& slideRoot);

struct HiddenByBuilds {
  std::set<std::uint32_t> shapes;
  std::map<std::uint32_t, std::set<int>> paragraphs;
};
// Before click state clicks (-1: after every click): shapes and paragraphs whose entrance is
// still to come, and those whose exit is done.
HiddenByBuilds hiddenAt(const SlideBuilds& builds, int clickState);

}  // namespace show
