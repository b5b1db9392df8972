// Putting pictures on the show's window with GDI: black around the slide, a picture part way
// through a move, the end screen's line.
#pragma once

#include <windows.h>

#include <string_view>

#include "show/slideshow/transition_picture.h"

namespace show::program {

// Draws picture (the size of slideRect) at `at` and cut to `clip`, both relative to slideRect,
// blended by alpha; nothing of it falls outside slideRect.
void drawPicture(HDC dc, HBITMAP picture, const RECT& slideRect, const PixelRect& at, const PixelRect& clip,
                 double alpha);

// White text on the black screen, centred near the top, in a size that follows the screen's.
void drawEndText(HDC dc, const RECT& client, std::string_view gbkText);

}  // namespace show::program
