// Capital letters by block: the small letters of Basic Latin, Latin-1, Latin Extended-A, Greek
// and Cyrillic, each a fixed distance from its capital.
#include "show/model/letter_case.h"

namespace show {
namespace {

char16_t upper(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - 0x20;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;  // Latin-1, less the division sign
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs capital and small letter side by side; the run from U+0139 to
    // U+0148 and from U+0179 to U+017E pairs them odd then even.
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool small = oddPairs ? c % 2 == 0 : c % 2 == 1;
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;  // no one-unit capital
    return small ? c - 1 : c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // Greek, less the final sigma
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

}  // namespace

std::u16string upperCased(std::u16string text) {
  for (char16_t& c : text) c = upper(c);
  return text;
}

}  // namespace show
