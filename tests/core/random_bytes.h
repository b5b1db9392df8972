// Reproducible random bytes for tests: the same seed gives the same bytes.
#pragma once

#include <random>

#include "core/base/byte_set.h"

inline ByteSet randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  ByteSet out(n);
  for (auto& b : out) b = static_cast<std::uint8_t>(rng());
  return out;
}
