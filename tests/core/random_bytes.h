// Reproducible random bytes for tests: the same seed gives the same bytes.
#pragma once

#include <random>
#include <string>

#include "core/base/byte_set.h"

inline ByteSet randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  ByteSet out(n);
  for (auto& b : out) b = static_cast<std::uint8_t>(rng());
  return out;
}

// Slide-like XML text: compressible, yet not trivially.
inline ByteSet textBytes(std::size_t n, unsigned seed) {
  static const char* const kWords[] = {"slide", "shape", "text", "run", "theme", "layout", "notes", "chart"};
  std::mt19937 rng(seed);
  ByteSet out;
  while (out.size() < n) {
    appendBytes(out, std::string("<p:") + kWords[rng() % 8] + " id=\"" + std::to_string(rng() % 100000) + "\">" +
                         kWords[rng() % 8] + " " + kWords[rng() % 8] + "</p>\n");
  }
  out.resize(n);
  return out;
}
