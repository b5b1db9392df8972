// Slides drawn ahead, one picture per slide and click state.
#include "show/program/frame_cache_win32.h"

#include <algorithm>

namespace show::program {

void FrameCache::setSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width, height_ = height;
  pictures_.clear();
}

HBITMAP FrameCache::picture(const ShowFrame& frame) {
  if (frame.kind != ShowFrame::Kind::kSlide || width_ <= 0 || height_ <= 0) return nullptr;
  auto found = pictures_.find(keyOf(frame));
  if (found != pictures_.end()) return found->second.picture.get();
  // A slide that fails to lay out or draw shows as an empty picture rather than stopping the show.
  DisplayList list = deck_.layout(frame.slide, drawing_.measurer(), frame.clickState);
  UniqueBitmap bitmap = drawing_.paint(list, width_, height_);
  HBITMAP handle = bitmap.get();
  if (bitmap) pictures_.emplace(keyOf(frame), Drawn{std::move(bitmap), std::move(list.links)});
  return handle;
}

const std::vector<LinkArea>& FrameCache::links(const ShowFrame& frame) const {
  static const std::vector<LinkArea> kNone;
  auto found = pictures_.find(keyOf(frame));
  return found == pictures_.end() || frame.kind != ShowFrame::Kind::kSlide ? kNone : found->second.links;
}

void FrameCache::keepOnly(const std::vector<ShowFrame>& frames) {
  std::erase_if(pictures_, [&](const auto& entry) {
    return std::none_of(frames.begin(), frames.end(), [&](const ShowFrame& f) {
      return f.kind == ShowFrame::Kind::kSlide && keyOf(f) == entry.first;
    });
  });
}

}  // namespace show::program
