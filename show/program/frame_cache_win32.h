// Slides drawn ahead: a picture per slide and click state, laid out and painted at the size the
// screen shows them, kept only while the show can reach them in a step.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "show/program/show_drawing_win32.h"
#include "show/slideshow/show_source.h"
#include "show/slideshow/show_screen.h"

namespace show::program {

class FrameCache {
 public:
  FrameCache(const ShowDeck& deck, ShowDrawing& drawing) : deck_(deck), drawing_(drawing) {}

  // Pictures are drawn at this size from now on; those of another size are dropped.
  void setSize(int width, int height);
  // The frame's picture, drawn now when it is not drawn yet; null when it cannot be drawn.
  HBITMAP picture(const ShowFrame& frame);
  bool holds(const ShowFrame& frame) const { return pictures_.count(keyOf(frame)) > 0; }
  // Where the links of a frame drawn so far lie on its slide; empty for a frame not drawn.
  const std::vector<LinkArea>& links(const ShowFrame& frame) const;
  // Drops every picture but those of these frames.
  void keepOnly(const std::vector<ShowFrame>& frames);

 private:
  using Key = std::pair<int, int>;  // slide, click state
  static Key keyOf(const ShowFrame& frame) { return {frame.slide, frame.clickState}; }

  const ShowDeck& deck_;
  ShowDrawing& drawing_;
  int width_ = 0, height_ = 0;
  struct Drawn {
    UniqueBitmap picture;
    std::vector<LinkArea> links;
  };
  std::map<Key, Drawn> pictures_;
};

}  // namespace show::program
