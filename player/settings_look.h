// The look a packed file's settings block describes, as the painter reads a look.
#pragma once

#include "core/look/player_look.h"
#include "core/packfile/settings_block.h"

// Presents the fields of a packed file's settings block through the PlayerAppearance interface
// that the look painter reads. It keeps only a reference to the fields, so they must outlive it.
// Each override returns its field as it stands; the first, second and third bar and bar-back
// colours come from positions 0, 1 and 2 of their arrays.
class SettingsLook final : public PlayerAppearance {
 public:
  explicit SettingsLook(const SettingsFields& fields) : f_(fields) {}

  Colour backColor() const override { return f_.backColor; }
  Colour borderColor() const override { return f_.borderColor; }
  Colour textColor() const override { return f_.textColor; }
  std::int32_t opacity() const override { return f_.opacity; }
  ByteSet backPicture() const override { return f_.backPicture; }
  std::int32_t barMode() const override { return f_.barMode; }
  Colour barColor1() const override { return f_.barColors[0]; }
  Colour barColor2() const override { return f_.barColors[1]; }
  Colour barColor3() const override { return f_.barColors[2]; }
  std::int32_t barBackMode() const override { return f_.barBackMode; }
  Colour barBackColor1() const override { return f_.barBackColors[0]; }
  Colour barBackColor2() const override { return f_.barBackColors[1]; }
  Colour barBackColor3() const override { return f_.barBackColors[2]; }

 private:
  const SettingsFields& f_;
};
