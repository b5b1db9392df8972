// Stand-ins for the player stub and the playback modules in pack-run tests.
#pragma once

#include <algorithm>
#include <random>

#include <optional>
#include <string>

#include "core/base/byte_set.h"
#include "core/os/byte_source.h"
#include "core/random_bytes.h"
#include "core/packfile/packed_file.h"
#include "core/packfile/settings_block.h"

// A packed file in memory split into its parts; nullopt with the reason when it is not one.
inline std::optional<PackedFileParts> parsePackedFile(const ByteSet& data, std::string& reason) {
  MemoryByteSource source(data);
  Outcome<PackedFileParts> parts = readPackedFile(source);
  if (!parts) {
    reason = parts.failure().what;
    return std::nullopt;
  }
  return std::move(*parts);
}

// Random bytes with the separator and the field marker inside, as real programs may hold them.
inline ByteSet fixtureBytes(std::size_t n, unsigned seed) {
  ByteSet out = randomBytes(n, seed);
  std::copy(kBlockSeparator.begin(), kBlockSeparator.end(), out.begin() + static_cast<std::ptrdiff_t>(n / 3));
  std::copy(kFieldMarker.begin(), kFieldMarker.end(), out.begin() + static_cast<std::ptrdiff_t>(n / 2));
  return out;
}

// Shaped like a Windows program (headers giving its size), so a reader can measure it even
// though separator bytes occur inside.
inline ByteSet fixtureProgram(std::size_t n, unsigned seed) {
  ByteSet out = fixtureBytes(n, seed);
  std::fill(out.begin(), out.begin() + 0x200, 0);
  out[0] = 'M', out[1] = 'Z', out[0x3C] = 0x40;
  out[0x40] = 'P', out[0x41] = 'E';
  out[0x46] = 1;  // one section, no optional header
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put32(0x58 + 16, static_cast<std::uint32_t>(n - 0x200));  // raw size
  put32(0x58 + 20, 0x200);                                   // raw offset
  return out;
}

