// The show program's command line: DECK [START].
#include "show/slideshow/show_arguments.h"

#include <gtest/gtest.h>

namespace show {
namespace {

// A start that is zero, negative, not a number or too large for an int falls back to slide 1
// without failing the parse. No deck, an empty deck, an option first or a third argument fail it.
// A deck path with non-ASCII characters must come through unchanged.
TEST(ShowArguments, DeckAndStartSlide) {
  const struct {
    std::vector<std::string> args;
    bool ok;
    const char* deck;
    int start;
  } cases[] = {
      {{"C:\\演示\\课件.pptx"}, true, "C:\\演示\\课件.pptx", 1},
      {{"a.pptx", "3"}, true, "a.pptx", 3},
      {{"a.pptx", "0"}, true, "a.pptx", 1},
      {{"a.pptx", "x"}, true, "a.pptx", 1},
      {{"a.pptx", "-2"}, true, "a.pptx", 1},
      {{"a.pptx", "99999999999"}, true, "a.pptx", 1},
      {{}, false, "", 0},
      {{""}, false, "", 0},
      {{"--render", "a.pptx"}, false, "", 0},
      {{"a.pptx", "1", "2"}, false, "", 0},
  };
  for (const auto& c : cases) {
    std::optional<ShowArguments> parsed = parseShowArguments(c.args);
    ASSERT_EQ(parsed.has_value(), c.ok) << c.args.size() << " arguments, first " << (c.args.empty() ? "" : c.args[0]);
    if (!parsed) continue;
    EXPECT_EQ(parsed->deck, c.deck);
    // c.args.back() is defined here, because every case that parses has at least one argument.
    EXPECT_EQ(parsed->startSlide, c.start) << c.args.back();
  }
}

}  // namespace
}  // namespace show
