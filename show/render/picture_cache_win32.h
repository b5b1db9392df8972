// Pictures and metafiles decoded once per part, and their bitmaps on the current render target.
#pragma once

#include <windows.h>
#include <d2d1.h>
#include <wincodec.h>

#include <map>
#include <string>
#include <utility>

#include "show/display_list.h"
#include "show/render/com_owner_win32.h"

namespace show::render {

class PictureCache {
 public:
  explicit PictureCache(IWICImagingFactory* wic) : wic_(share(wic)) {}

  // The decoded picture; null when it cannot be decoded (tried once only).
  IWICBitmap* picture(const ImageData& image);
  // The picture as a bitmap of target; null when it cannot be decoded.
  ID2D1Bitmap* bitmap(ID2D1RenderTarget* target, const ImageData& image);
  // The metafile played at width x height pixels, as a bitmap of target; null when it fails.
  ID2D1Bitmap* metafile(ID2D1RenderTarget* target, const ImageData& metafile, UINT width, UINT height);
  // Bitmaps belong to one target: a new target starts without them (decoded pictures stay).
  void forgetTargetBitmaps();

 private:
  static std::string keyOf(const ImageData& image);
  ID2D1Bitmap* onTarget(ID2D1RenderTarget* target, const std::string& key, IWICBitmap* source);

  ComPtr<IWICImagingFactory> wic_;
  std::map<std::string, ComPtr<IWICBitmap>> pictures_;  // an empty owner marks a failure
  std::map<std::string, ComPtr<ID2D1Bitmap>> bitmaps_;
};

}  // namespace show::render
