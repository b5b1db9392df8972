// The one seam between a laid-out slide and a drawing surface.
#pragma once

#include "show/display_list.h"

namespace show {

class Painter {
 public:
  virtual ~Painter() = default;

  // Draws the list's items in order, slide coordinates scaled onto the surface. An item that
  // cannot be drawn (a picture that fails to decode, a metafile that fails to play) is skipped
  // and costs nothing else.
  virtual void paint(const DisplayList& list) = 0;
};

}  // namespace show
