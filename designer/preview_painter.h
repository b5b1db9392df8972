// What the preview draws: the look and the two lines of text it was given last, drawn by the
// player's own painter, so that the preview shows the pixels the player will show.
#pragma once

#include <cstdint>
#include <memory>

#include "core/look/player_layout.h"
#include "core/look/player_look.h"
#include "designer/look_model.h"

class PreviewPainter {
 public:
  PreviewPainter();
  ~PreviewPainter();
  PreviewPainter(const PreviewPainter&) = delete;
  PreviewPainter& operator=(const PreviewPainter&) = delete;

  // The look to draw from now on; its picture is decoded here when its bytes change, not at each
  // paint. User-interface thread only, as is paint.
  void show(const PlainPlayerAppearance& look, const PreviewTexts& texts);
  const PlainPlayerAppearance& look() const { return look_; }
  const PreviewTexts& texts() const { return texts_; }
  // The part of the window under the mouse, drawn lit as the player draws it; true when it changed.
  bool setHot(player_layout::Part part) {
    if (hot_ == part) return false;
    hot_ = part;
    return true;
  }
  player_layout::Part hot() const { return hot_; }

  // Draws the player's window as the player does, with its bar half full, into deviceContext,
  // scaled to width x height screen pixels (a screen of more DPI shows it larger, as it shows the
  // player).
  void paint(std::uintptr_t deviceContext, int width, int height) const;

 private:
  // The platform's part: the decoded picture.
  struct Native;
  std::unique_ptr<Native> native_;
  PlainPlayerAppearance look_;
  PreviewTexts texts_;
  player_layout::Part hot_ = player_layout::Part::kBackground;
};
