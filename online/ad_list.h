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

// The list's entries: the whole text when it holds no blank (even an empty one), otherwise its
// blank-separated entries.
std::vector<std::string> adEntries(std::string_view text);

// Entry 1 + (a pseudo-random number modulo count), drawn from a generator seeded with seed, as an
// index from 0. count is at least 1.
std::size_t drawAdEntry(std::size_t count, std::uint32_t seed);

// The address to show: the entry drawAdEntry picks among adEntries.
std::string chooseAdAddress(std::string_view text, std::uint32_t seed);

}  // namespace online
