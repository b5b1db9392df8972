// The advertisement list the site serves: its text, its entries and the random choice among them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/byte_set.h"

namespace online {

// A body as the site writes it: GBK bytes, unconverted, up to the first zero byte.
std::string bodyText(const ByteSet& body);

// Entries separated by single blanks: a leading blank and each pair of adjacent blanks give an
// empty entry, a blank at the very end gives none. Line breaks are not separators.
std::vector<std::string> splitAtBlanks(std::string_view text);

// The address to show: the whole text when it holds no blank, otherwise entry
// 1 + (a pseudo-random number modulo the number of entries), drawn from a generator seeded with seed.
std::string chooseAdAddress(std::string_view text, std::uint32_t seed);

}  // namespace online
