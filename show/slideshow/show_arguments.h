// The show program's command line: DECK [START].
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace show {

struct ShowArguments {
  std::string deck;    // GBK path
  int startSlide = 1;  // from 1, among the shown slides
};

// DECK and an optional START, a number from 1 written in decimal digits (the player passes the
// packed file's start slide so); any other START starts at 1. Nullopt for a line that is not of
// that form, or a --render line, which is not the show's.
std::optional<ShowArguments> parseShowArguments(const std::vector<std::string>& args);

}  // namespace show
