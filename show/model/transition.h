// Slide transitions and advance times (p:transition).
#pragma once

#include "show/engine.h"
#include "show/model/xml.h"

namespace show {

// The slide's transition, its length and its advance time; a cut that waits when it has none.
SlideTiming readTiming(const pugi::xml_node& slideRoot);

}  // namespace show
