// Which face each character of a run takes: East-Asian, complex-script or latin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "show/text/text_body.h"

namespace show {

enum class Script : std::uint8_t { kLatin, kEastAsian, kComplex, kNeutral };

// The script of one UTF-16 unit. Spaces and general punctuation are kNeutral: they take the
// script of the text around them. A low surrogate is kNeutral and follows its high surrogate.
Script scriptOf(char16_t unit);

// The family a run uses for a script: its own face for that script, else its latin face, else
// empty (the painter chooses).
const std::u16string& faceFor(const TextRun& run, Script script);

// A stretch of a run drawn with one family.
struct FacePiece {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::u16string family;
};

// Splits a run's text into stretches by family. Neutral characters join the stretch before
// them (at the start, the one after), so a space or a quote between Chinese characters stays in
// the East-Asian face.
std::vector<FacePiece> splitByFace(const TextRun& run);

}  // namespace show
