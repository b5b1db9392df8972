// Metafiles played through GDI: an enhanced metafile or a placeable WMF becomes a bitmap that the
// painter draws like any picture.
#pragma once

#include <windows.h>
#include <wincodec.h>

#include <cstdint>
#include <vector>

#include "core/base/failure.h"
#include "show/render/com_owner_win32.h"

namespace show::render {

// The largest bitmap a metafile is played into; a larger request is scaled down to fit.
inline constexpr std::uint64_t kMaxMetafilePixels = 4096ull * 4096;

// Plays the metafile stretched over width x height pixels. Pixels nothing drew on stay
// transparent: the metafile is played once over black and once over white, and how much a pixel
// changed between the two is how much the background shows through it.
Outcome<ComPtr<IWICBitmap>> playMetafile(IWICImagingFactory* wic, const std::vector<std::uint8_t>& bytes,
                                         UINT width, UINT height);

}  // namespace show::render
