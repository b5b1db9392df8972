// The player window's look: the values the settings block carries, the skin presets and the opacity list.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/base/byte_set.h"
#include "core/base/colour.h"

// The background picture is read whole and travels whole in every packed file, which the player
// reads into memory too. A 350 x 150 window needs far less; 60 MiB still holds an uncompressed
// 3840 x 4096 bitmap, so no picture a person would choose is refused, and it leaves the block's
// other fields room below the largest settings block a player reads.
inline constexpr std::uint64_t kBackPictureReadLimit = 60ull << 20;

struct PlainPlayerAppearance;

// The program backs this with the preview's model; the command-line tool and tests with plain values.
class PlayerAppearance {
 public:
  virtual ~PlayerAppearance() = default;
  virtual Colour backColor() const = 0;
  virtual Colour borderColor() const = 0;
  virtual Colour textColor() const = 0;
  virtual std::int32_t opacity() const = 0;
  virtual ByteSet backPicture() const = 0;
  virtual std::int32_t barMode() const = 0;  // 1 top to bottom, 2 left to right
  virtual Colour barColor1() const = 0;
  virtual Colour barColor2() const = 0;
  virtual Colour barColor3() const = 0;
  virtual std::int32_t barBackMode() const = 0;
  virtual Colour barBackColor1() const = 0;
  virtual Colour barBackColor2() const = 0;
  virtual Colour barBackColor3() const = 0;
  // Every value as of one moment. A look edited on one thread while another reads it answers
  // from under one lock, so that a reader never gets part of an old look and part of a new one.
  virtual PlainPlayerAppearance snapshot() const;
};

// The opacity list's entries, first to last.
inline constexpr std::string_view kOpacityEntries[6] = {"不透明", "90%", "80%", "70%", "60%", "50%"};

// The opacity an entry of the list stands for: the first (opaque) 255, any other its number read by
// the system's number rule (full-width digits fold, so "９０%" reads 90) times 250 / 100, truncated.
std::int32_t opacityOfEntry(int index, std::string_view text);

// The window alpha an opacity in the settings stands for: 1 to 255 as it is; 0 (a file packed before
// the opacity list was touched) and anything outside that range opaque.
inline std::uint8_t windowAlphaOf(std::int32_t opacity) {
  return opacity >= 1 && opacity <= 255 ? static_cast<std::uint8_t>(opacity) : 255;
}

// Background colours of the six skin presets ("浅蓝", "浅紫", "蓝", "银白", "浅灰", "灰色").
inline constexpr Colour kSkinPresetBackColors[6] = {0x00FFD8B0, 0x00FFE6DC, 0x00FF8800,
                                                    0x00ECECEC, 0x00C0C0C0, 0x00808080};
// Every preset gives the progress bar these three gradient colours.
inline constexpr Colour kSkinPresetBarColors[3] = {0x00FFC8C8, 0x00FFB99B, 0x00FFBE78};

// The gradient-direction lists' entries; an entry's mode is its index + 1.
inline constexpr std::string_view kGradientEntries[2] = {"上下渐变", "左右渐变"};
inline constexpr std::int32_t kGradientTopToBottom = 1;
inline constexpr std::int32_t kGradientLeftToRight = 2;
inline constexpr std::int32_t gradientModeOfEntry(int index) { return index + 1; }
inline constexpr bool isGradientMode(std::int32_t mode) {
  return mode == kGradientTopToBottom || mode == kGradientLeftToRight;
}

// The skin list's presets, numbered 1 to 6 by position.
inline constexpr int kSkinPresetCount = 6;
inline constexpr std::string_view kSkinPresetEntries[kSkinPresetCount] = {"浅蓝", "浅紫", "蓝",
                                                                         "银白", "浅灰", "灰色"};

// Plain values, starting as the preview window starts (skin preset 1).
struct PlainPlayerAppearance final : PlayerAppearance {
  Colour backColorValue = kSkinPresetBackColors[0];
  Colour borderColorValue = 0x00FFB76F;
  Colour textColorValue = 0x00000000;
  std::int32_t opacityValue = 0;  // 0 until an opacity has been chosen
  ByteSet backPictureValue;
  std::int32_t barModeValue = kGradientTopToBottom;
  Colour barColorValues[3] = {kSkinPresetBarColors[0], kSkinPresetBarColors[1], kSkinPresetBarColors[2]};
  std::int32_t barBackModeValue = kGradientTopToBottom;
  Colour barBackColorValues[3] = {0x00ECECEC, 0x00FFFFFF, 0x00ECECEC};

  // Presets 1 to 6 set the background and the bar colours and nothing else; other numbers do nothing.
  void applySkinPreset(int number) {
    if (number < 1 || number > kSkinPresetCount) return;
    backColorValue = kSkinPresetBackColors[number - 1];
    for (int i = 0; i < 3; ++i) barColorValues[i] = kSkinPresetBarColors[i];
  }

  Colour backColor() const override { return backColorValue; }
  Colour borderColor() const override { return borderColorValue; }
  Colour textColor() const override { return textColorValue; }
  std::int32_t opacity() const override { return opacityValue; }
  ByteSet backPicture() const override { return backPictureValue; }
  std::int32_t barMode() const override { return barModeValue; }
  Colour barColor1() const override { return barColorValues[0]; }
  Colour barColor2() const override { return barColorValues[1]; }
  Colour barColor3() const override { return barColorValues[2]; }
  std::int32_t barBackMode() const override { return barBackModeValue; }
  Colour barBackColor1() const override { return barBackColorValues[0]; }
  Colour barBackColor2() const override { return barBackColorValues[1]; }
  Colour barBackColor3() const override { return barBackColorValues[2]; }
  PlainPlayerAppearance snapshot() const override { return *this; }
};
