// The one painter of the player window's look, onto any device context: the player draws its
// window with it and the preview draws the same pixels.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "core/base/byte_set.h"
#include "core/os/gdi_owner_win32.h"
#include "core/look/player_layout.h"
#include "core/look/player_look.h"

namespace look {

// A background picture decoded once, when it is chosen, not at every paint. Bytes that are no
// picture (or a thread without COM) give an empty picture, and the background colour shows alone.
class LookPicture {
 public:
  LookPicture() = default;
  explicit LookPicture(const ByteSet& bytes);

  bool empty() const { return !bitmap_; }
  HBITMAP bitmap() const { return bitmap_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  win32::UniqueBitmap bitmap_;  // 32-bit, premultiplied alpha, top-down rows
  int width_ = 0;
  int height_ = 0;
};

// What the player window shows besides its look. Texts are GBK.
struct PlayerView {
  std::string title;
  std::string caption;
  std::string author;
  int barWidth = 0;  // pixels, 0 to player_layout::kBar.width
  bool playEnabled = true;
  bool playPressed = false;
  player_layout::Part hot = player_layout::Part::kBackground;  // the part under the mouse
  // The colour of "_" and "×" while the mouse is not over them; none: the look's text colour, as the
  // player draws them (the settings carry no colour of their own for them).
  std::optional<Colour> linkColour;
};

// Draws the whole 350 x 150 window at the device context's origin.
void paintPlayerWindow(HDC dc, const PlayerAppearance& look, const LookPicture& picture, const PlayerView& view);

// What the password dialog shows; its edit box and buttons are controls of their own.
struct PasswordView {
  std::string title;
  std::string prompt;
  std::string note;  // empty until a wrong password was given
  bool closeHot = false;
};

void paintPasswordDialog(HDC dc, const PlayerAppearance& look, const LookPicture& picture, const PasswordView& view);

// A font of the layout, made for a control of the caller's (the caller deletes it).
HFONT createLayoutFont(const player_layout::FontSpec& spec);

}  // namespace look
