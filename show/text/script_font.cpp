// Script classes by Unicode block, and the split of a run into stretches of one face.
#include "show/text/script_font.h"

namespace show {
namespace {

struct Block {
  char16_t first;
  char16_t last;
  Script script;
};

// Ordered by first unit. Anything not listed is latin.
constexpr Block kBlocks[] = {
    {0x0000, 0x0020, Script::kNeutral},  // controls and the space
    {0x00A0, 0x00A0, Script::kNeutral},  // no-break space
    {0x00B7, 0x00B7, Script::kNeutral},  // middle dot, used in Chinese names
    {0x0590, 0x08FF, Script::kComplex},  // Hebrew, Arabic, Syriac, Thaana, N'Ko...
    {0x0900, 0x0DFF, Script::kComplex},  // Indic scripts
    {0x0E00, 0x0EFF, Script::kComplex},  // Thai, Lao
    {0x1100, 0x11FF, Script::kEastAsian},  // Hangul Jamo
    {0x2000, 0x200F, Script::kNeutral},  // spaces and format marks
    {0x2010, 0x206F, Script::kNeutral},  // dashes, quotes, ellipsis
    {0x2460, 0x24FF, Script::kEastAsian},  // circled numbers (double-byte in Chinese fonts)
    {0x2776, 0x2793, Script::kEastAsian},  // black circled numbers
    {0x2E80, 0x2FFF, Script::kEastAsian},  // CJK radicals, ideographic description
    {0x3000, 0x303F, Script::kEastAsian},  // CJK symbols and punctuation
    {0x3040, 0x31FF, Script::kEastAsian},  // kana, bopomofo, Hangul compatibility
    {0x3200, 0x4DBF, Script::kEastAsian},  // enclosed CJK, compatibility, extension A
    {0x4E00, 0x9FFF, Script::kEastAsian},  // CJK unified ideographs
    {0xA960, 0xA97F, Script::kEastAsian},  // Hangul Jamo extended A
    {0xAC00, 0xD7FF, Script::kEastAsian},  // Hangul syllables and Jamo extended B
    {0xD840, 0xD87F, Script::kEastAsian},  // high surrogates of planes 2 and 3 (CJK extensions)
    {0xDC00, 0xDFFF, Script::kNeutral},    // low surrogates follow their high surrogate
    {0xF900, 0xFAFF, Script::kEastAsian},  // CJK compatibility ideographs
    {0xFB1D, 0xFDFF, Script::kComplex},    // Hebrew and Arabic presentation forms
    {0xFE30, 0xFE4F, Script::kEastAsian},  // CJK compatibility forms
    {0xFE70, 0xFEFE, Script::kComplex},    // Arabic presentation forms B
    {0xFF00, 0xFFEF, Script::kEastAsian},  // half-width and full-width forms
};

}  // namespace

Script scriptOf(char16_t unit) {
  for (const Block& block : kBlocks) {
    if (unit < block.first) break;
    if (unit <= block.last) return block.script;
  }
  return Script::kLatin;
}

const std::u16string& faceFor(const TextRun& run, Script script) {
  if (script == Script::kEastAsian && !run.eastAsian.empty()) return run.eastAsian;
  if (script == Script::kComplex && !run.complex.empty()) return run.complex;
  return run.latin;
}

std::vector<FacePiece> splitByFace(const TextRun& run) {
  const std::u16string& text = run.text;
  // Neutral units take the script of the strong unit before them, or at the start the first
  // strong unit after them.
  std::vector<Script> scripts(text.size(), Script::kLatin);
  Script current = Script::kNeutral;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Script s = scriptOf(text[i]);
    if (s != Script::kNeutral) current = s;
    scripts[i] = current;
  }
  Script next = Script::kLatin;
  for (std::size_t i = text.size(); i-- > 0;) {
    if (scripts[i] == Script::kNeutral) {
      scripts[i] = next;
    } else {
      next = scripts[i];
    }
  }
  std::vector<FacePiece> pieces;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::u16string& family = faceFor(run, scripts[i]);
    if (pieces.empty() || pieces.back().family != family) {
      pieces.push_back({i, i + 1, family});
    } else {
      pieces.back().end = i + 1;
    }
  }
  return pieces;
}

}  // namespace show
