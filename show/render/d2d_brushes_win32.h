// Display-list brushes as Direct2D brushes.
#pragma once

#include <windows.h>
#include <d2d1.h>

#include "show/display_list.h"
#include "show/render/com_owner_win32.h"
#include "show/render/picture_cache_win32.h"

namespace show::render {

D2D1_COLOR_F toColour(Argb colour);

// The brush on target. A brush's bounds are in the coordinates of the path it fills, and
// toSlide carries them onto the slide, so a gradient or picture turns with its shape. Null when
// the brush cannot be made (a picture that fails to decode).
ComPtr<ID2D1Brush> makeBrush(ID2D1RenderTarget* target, const Brush& brush, const D2D1_MATRIX_3X2_F& toSlide,
                             PictureCache& pictures);

}  // namespace show::render
