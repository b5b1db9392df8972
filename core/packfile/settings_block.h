// The settings block of a packed file: twenty fields, all but the first behind the field marker.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/byte_set.h"
#include "core/base/colour.h"

// The 16 bytes before every field but the first: | \ / taldrumeon \ / |
inline constexpr std::string_view kFieldMarker = "|\\/taldrumeon\\/|";
static_assert(kFieldMarker.size() == 16);

// The 6 bytes between the parts of a packed file.
inline constexpr std::string_view kBlockSeparator = "+-byes";

inline constexpr int kSettingsFieldCount = 20;

// The twenty fields, every one as the bytes it holds.
struct SettingsFields {
  std::string title;
  std::string author;
  ByteSet cipheredPassword;
  Colour backColor = 0, borderColor = 0, textColor = 0;
  std::int32_t opacity = 0;
  ByteSet backPicture;
  std::int32_t barMode = 0;
  Colour barColors[3] = {0, 0, 0};
  std::int32_t barBackMode = 0;
  Colour barBackColors[3] = {0, 0, 0};
  std::string fileName;
  std::int32_t interfaceMode = 0;
  std::int32_t useModule = 0;
  std::string startSlide;
};

// The block's bytes: the title bare, every other field behind the field marker, numbers as
// 32-bit little-endian values.
ByteSet encodeSettingsBlock(const SettingsFields& fields);

// Splits a block into its fields. Fixed-size fields anchor the split from both ends, so marker
// bytes inside the picture do not confuse it; nullopt when the bytes are no settings block.
std::optional<SettingsFields> parseSettingsBlock(const ByteSet& block);
