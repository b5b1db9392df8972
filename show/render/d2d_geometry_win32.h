// Display-list paths and transforms as Direct2D geometries and matrices.
#pragma once

#include <windows.h>
#include <d2d1.h>

#include "show/display_list.h"
#include "show/render/com_owner_win32.h"

namespace show::render {

D2D1_MATRIX_3X2_F toMatrix(const Transform& t);
// first, then second.
D2D1_MATRIX_3X2_F combine(const D2D1_MATRIX_3X2_F& first, const D2D1_MATRIX_3X2_F& second);

// The path as a geometry in its own coordinates; null when it has no figure.
ComPtr<ID2D1PathGeometry> makePathGeometry(ID2D1Factory* factory, const Path& path);
// The path moved by transform into the slide's coordinates.
ComPtr<ID2D1Geometry> makeSlideGeometry(ID2D1Factory* factory, const Path& path, const Transform& transform);

// Whether the path, moved by transform, is a rectangle with sides along the axes; if so, its box.
bool axisAlignedBox(const Path& path, const Transform& transform, D2D1_RECT_F* box);

}  // namespace show::render
