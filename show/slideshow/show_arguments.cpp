// Reading DECK [START].
#include "show/slideshow/show_arguments.h"

namespace show {
namespace {

// More digits than this are no slide of any deck.
constexpr std::size_t kMostDigits = 9;

int startSlideOf(const std::string& text) {
  if (text.empty() || text.size() > kMostDigits || text.find_first_not_of("0123456789") != std::string::npos) return 1;
  const int slide = std::stoi(text);
  return slide >= 1 ? slide : 1;
}

}  // namespace

std::optional<ShowArguments> parseShowArguments(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2 || args[0].empty() || args[0].rfind("--", 0) == 0) return std::nullopt;
  ShowArguments out;
  out.deck = args[0];
  if (args.size() == 2) out.startSlide = startSlideOf(args[1]);
  return out;
}

}  // namespace show
