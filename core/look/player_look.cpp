// The opacity list's rule, and a look read value by value.
#include "core/look/player_look.h"

#include "core/text/gbk_text.h"

std::int32_t opacityOfEntry(int index, std::string_view text) {
  // The first entry is opaque whatever its text.
  if (index == 0) return 255;
  // Multiplies by 2.5 and truncates: "90%" gives 225, "50%" gives 125; text without a number gives
  // whatever textToNumber returns, times 2.5.
  return static_cast<std::int32_t>(gbk::textToNumber(text) * 250.0 / 100.0);
}

PlainPlayerAppearance PlayerAppearance::snapshot() const {
  // This version calls each getter in turn, under no lock of its own, and collects the values into
  // plain storage that answers with them unchanged.
  PlainPlayerAppearance look;
  look.backColorValue = backColor();
  look.borderColorValue = borderColor();
  look.textColorValue = textColor();
  look.opacityValue = opacity();
  look.backPictureValue = backPicture();
  look.barModeValue = barMode();
  look.barColorValues[0] = barColor1();
  look.barColorValues[1] = barColor2();
  look.barColorValues[2] = barColor3();
  look.barBackModeValue = barBackMode();
  look.barBackColorValues[0] = barBackColor1();
  look.barBackColorValues[1] = barBackColor2();
  look.barBackColorValues[2] = barBackColor3();
  return look;
}
