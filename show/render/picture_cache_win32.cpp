// Pictures and metafiles decoded once per part.
#include "show/render/picture_cache_win32.h"

#include "show/render/metafile_win32.h"
#include "show/render/wic_images_win32.h"

namespace show::render {

// Keyed by part name, so one part shown several times is decoded once.
std::string PictureCache::keyOf(const ImageData& image) {
  // A picture without a part name is known by where it lives.
  if (!image.key.empty()) return image.key;
  // Without a name, the ImageData's address is the key, so two copies of one unnamed picture are
  // decoded separately.
  return "@" + std::to_string(reinterpret_cast<std::uintptr_t>(&image));
}

IWICBitmap* PictureCache::picture(const ImageData& image) {
  const std::string key = keyOf(image);
  auto found = pictures_.find(key);
  if (found != pictures_.end()) return found->second.get();
  Outcome<ComPtr<IWICBitmap>> decoded = decodePicture(wic_.get(), image.bytes);
  // A failed decode is stored as an empty owner, so it is not tried again.
  ComPtr<IWICBitmap> kept = decoded ? std::move(*decoded) : ComPtr<IWICBitmap>();
  return pictures_.emplace(key, std::move(kept)).first->second.get();
}

ID2D1Bitmap* PictureCache::onTarget(ID2D1RenderTarget* target, const std::string& key, IWICBitmap* source) {
  auto found = bitmaps_.find(key);
  if (found != bitmaps_.end()) return found->second.get();
  ComPtr<ID2D1Bitmap> bitmap;
  // A failed conversion is stored empty as well, and is tried again only after forgetTargetBitmaps
  // clears the map.
  if (source) target->CreateBitmapFromWicBitmap(source, nullptr, bitmap.put());
  return bitmaps_.emplace(key, std::move(bitmap)).first->second.get();
}

ID2D1Bitmap* PictureCache::bitmap(ID2D1RenderTarget* target, const ImageData& image) {
  const std::string key = keyOf(image);
  // A bitmap already on the target skips even the decoded-picture lookup.
  if (bitmaps_.count(key)) return bitmaps_[key].get();
  return onTarget(target, key, picture(image));
}

ID2D1Bitmap* PictureCache::metafile(ID2D1RenderTarget* target, const ImageData& metafile, UINT width, UINT height) {
  // Played once per size: a metafile is drawn sharp at the size it is shown.
  const std::string key = keyOf(metafile) + "#" + std::to_string(width) + "x" + std::to_string(height);
  if (bitmaps_.count(key)) return bitmaps_[key].get();
  Outcome<ComPtr<IWICBitmap>> played = playMetafile(wic_.get(), metafile.bytes, width, height);
  return onTarget(target, key, played ? played->get() : nullptr);
}

void PictureCache::forgetTargetBitmaps() { bitmaps_.clear(); }

}  // namespace show::render
