// Pictures through WIC: decoding encoded bytes into a bitmap once, and writing a bitmap as PNG.
#pragma once

#include <windows.h>
#include <wincodec.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/failure.h"
#include "show/render/com_owner_win32.h"

namespace show::render {

// The largest picture decoded or made, in pixels (a 16384 x 16384 picture is 1 GiB of pixels).
inline constexpr std::uint64_t kMaxPicturePixels = 64ull * 1024 * 1024;

// Decodes a PNG, JPEG, GIF, BMP or TIFF into a bitmap of premultiplied BGRA, held in memory so
// drawing it again costs no decoding.
Outcome<ComPtr<IWICBitmap>> decodePicture(IWICImagingFactory* wic, const std::vector<std::uint8_t>& bytes);

// A bitmap of premultiplied BGRA pixels made from rows of `stride` bytes.
Outcome<ComPtr<IWICBitmap>> bitmapFromPixels(IWICImagingFactory* wic, UINT width, UINT height, UINT stride,
                                             std::vector<std::uint8_t>& pixels);

// Writes the bitmap to path as a PNG file.
Status writePng(IWICImagingFactory* wic, IWICBitmapSource* bitmap, const std::wstring& path);

}  // namespace show::render
