// The player window's layout as data: the place, font and fixed colours of every part of the 350 x 150
// window, and of the password dialog drawn in the same look.
#pragma once

#include <string_view>

#include "core/base/colour.h"

namespace player_layout {

constexpr Colour rgb(int r, int g, int b) { return Colour(r) | Colour(g) << 8 | Colour(b) << 16; }

// A place in window coordinates, in pixels.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// A font as LOGFONT asks for it: a negative height is the character height in pixels.
struct FontSpec {
  std::string_view face;
  int height = 0;
  bool bold = false;
};

inline constexpr int kWidth = 350;
inline constexpr int kHeight = 150;

// The title, drawn in the text colour without a background of its own.
inline constexpr Box kTitle{8, 2, 300, 20};
inline constexpr FontSpec kTitleFont{"微软雅黑", -14, true};

// Minimise and close: small link-like buttons on the background colour, in the text colour, lighter
// while the mouse is over them.
inline constexpr Box kMinimise{308, 1, 20, 20};
inline constexpr std::string_view kMinimiseText = "_";
inline constexpr FontSpec kMinimiseFont{"华文中宋", -16, true};
inline constexpr Box kClose{328, 1, 20, 20};
inline constexpr std::string_view kCloseText = "×";
inline constexpr FontSpec kCloseFont{"微软雅黑", -21, true};
inline constexpr Colour kLinkHoverColour = rgb(192, 192, 192);

// The border strips, all in the border colour: the line under the title, then top, bottom, left, right.
inline constexpr Box kBorderStrips[5] = {
    {0, 21, 350, 2}, {0, 0, 350, 2}, {0, 148, 350, 2}, {0, 0, 2, 150}, {348, 0, 2, 150},
};

// The line that says what the player is doing.
inline constexpr Box kCaption{24, 32, 300, 18};
inline constexpr FontSpec kCaptionFont{"微软雅黑", -12, false};

// The bar's background (a gradient over the window's background, with a thin sunken edge) and the
// bar inside it, whose width grows to kBar.width as the extraction proceeds.
inline constexpr Box kBarBackground{23, 55, 302, 27};
inline constexpr Box kBar{24, 56, 300, 25};
// The preview shows the bar half full.
inline constexpr int kPreviewBarWidth = 150;

inline constexpr Box kAuthor{24, 102, 100, 18};
inline constexpr FontSpec kAuthorFont{"微软雅黑", -12, false};

inline constexpr Box kPlayButton{132, 96, 80, 32};
inline constexpr std::string_view kPlayText = "播放";
inline constexpr FontSpec kButtonFont{"微软雅黑", -12, false};

// The parts of the window that answer the mouse; everything else drags the window.
enum class Part { kBackground, kMinimise, kClose, kPlay };

Part partAt(int x, int y);

// The bar's width in pixels for a fraction of the work done: truncated, and kept within the bar.
int barWidth(double fraction);

// The password dialog, in the player's look: title strip, borders, prompt, the edit box and the two
// buttons (real controls placed here), and the note a wrong password brings.
namespace password {

inline constexpr int kWidth = 300;
inline constexpr int kHeight = 140;
inline constexpr Box kTitle{8, 2, 260, 20};
inline constexpr Box kClose{278, 1, 20, 20};
inline constexpr Box kBorderStrips[5] = {
    {0, 21, 300, 2}, {0, 0, 300, 2}, {0, 138, 300, 2}, {0, 0, 2, 140}, {298, 0, 2, 140},
};
inline constexpr Box kPrompt{16, 30, 268, 18};
inline constexpr Box kEdit{16, 52, 268, 24};
inline constexpr Box kNote{16, 80, 268, 18};
inline constexpr Box kOkButton{124, 102, 76, 28};
inline constexpr Box kCancelButton{208, 102, 76, 28};

}  // namespace password

}  // namespace player_layout
