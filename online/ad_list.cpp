// The advertisement list's text rules and the choice of one entry.
#include "online/ad_list.h"

#include <algorithm>
#include <random>

namespace online {

std::string bodyText(const ByteSet& body) {
  auto end = std::find(body.begin(), body.end(), std::uint8_t{0});
  return std::string(body.begin(), end);
}

std::vector<std::string> splitAtBlanks(std::string_view text) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  for (;;) {
    std::size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos) break;
    entries.emplace_back(text.substr(start, blank - start));
    start = blank + 1;
  }
  // What follows the last blank is an entry unless it is empty.
  if (start < text.size()) entries.emplace_back(text.substr(start));
  return entries;
}

std::vector<std::string> adEntries(std::string_view text) {
  if (text.find(' ') == std::string_view::npos) return {std::string(text)};
  return splitAtBlanks(text);
}

std::size_t drawAdEntry(std::size_t count, std::uint32_t seed) {
  std::mt19937 generator(seed);
  std::size_t n = 1 + generator() % count;
  return n - 1;
}

std::string chooseAdAddress(std::string_view text, std::uint32_t seed) {
  std::vector<std::string> entries = adEntries(text);
  return entries[drawAdEntry(entries.size(), seed)];
}

}  // namespace online
