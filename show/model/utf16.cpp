// A small strict UTF-8 decoder.
#include "show/model/utf16.h"

namespace show {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Decodes one sequence at text[at]; returns its length, 0 when it is no valid sequence.
std::size_t decodeOne(std::string_view text, std::size_t at, char32_t& out) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  // Leads C0, C1 and F5 to FF get length 0 because they could only begin overlong or out-of-range
  // sequences; a stray continuation byte (80 to BF) as lead also gets 0.
  std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  // The lead keeps 7 minus length bits: for a two-byte lead 0x7F >> 2 is 0x1F (five bits), three
  // bytes keep four, four keep three.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    value = value << 6 | (next & 0x3F);
  }
  constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past U+10FFFF and UTF-16
  // surrogate halves.
  if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  out = value;
  return length;
}

}  // namespace

std::u16string utf16Of(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t value = 0;
    std::size_t length = decodeOne(utf8, at, value);
    if (length == 0) {
      out.push_back(kReplacement);
      // Only the lead byte is skipped, so each continuation byte of a broken sequence then becomes
      // its own U+FFFD.
      ++at;
      continue;
    }
    at += length;
    if (value < 0x10000) {
      out.push_back(static_cast<char16_t>(value));
    } else {
      // U+1F600 leaves 0xF600; the high half is 0xD800 + 0x3D = 0xD83D and the low half 0xDC00 +
      // 0x200 = 0xDE00.
      value -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
    }
  }
  return out;
}

}  // namespace show
