// What the show window needs in order to draw slides: a measurer to lay them out with and a
// painter onto a bitmap. The Direct2D painter and the DirectWrite measurer provide them.
#pragma once

#include <windows.h>

#include "core/base/unique_resource.h"
#include "core/os/gdi_owner_win32.h"
#include "show/display_list.h"
#include "show/text_measure.h"

namespace show::program {

using win32::UniqueBitmap;
using win32::UniqueMemoryDc;
using UniqueMenu = UniqueResource<HMENU, DestroyMenu>;

class ShowDrawing {
 public:
  virtual ~ShowDrawing() = default;
  virtual TextMeasurer& measurer() = 0;
  // The slide drawn over white onto a new 32-bit DIB section of width x height pixels, the list
  // scaled onto the whole of it; an invalid bitmap when it cannot be drawn at all.
  virtual UniqueBitmap paint(const DisplayList& list, int width, int height) = 0;
};

}  // namespace show::program
