// The advertisement list: its text, its entries, and the spread of the random choice.
#include <gtest/gtest.h>

#include <map>

#include "online/ad_list.h"

namespace {

using Entries = std::vector<std::string>;

TEST(AdList, TextEndsAtTheFirstZeroByte) {
  EXPECT_EQ(online::bodyText(bytesOf("a b")), "a b");
  EXPECT_EQ(online::bodyText(ByteSet{'a', ' ', 0, 'b', ' '}), "a ");
  EXPECT_EQ(online::bodyText(ByteSet{0, 'a', ' ', 'b'}), "");
  // GBK bytes pass unconverted.
  EXPECT_EQ(online::bodyText(bytesOf("广告 b")), "广告 b");
}

TEST(AdList, SplitsAtSingleBlanks) {
  struct Case {
    std::string text;
    Entries entries;
  };
  const Case cases[] = {
      {"a.com/1", {"a.com/1"}},
      {"a.com/1 b.com/2 c.com/3", {"a.com/1", "b.com/2", "c.com/3"}},
      // Two blanks: an empty entry between them.
      {"a.com/1  b.com/2", {"a.com/1", "", "b.com/2"}},
      // A blank at the end gives no trailing entry; a second one gives one empty entry.
      {"a.com/1 b.com/2 ", {"a.com/1", "b.com/2"}},
      {"a.com/1 b.com/2  ", {"a.com/1", "b.com/2", ""}},
      // A leading blank gives an empty first entry.
      {" a.com/1", {"", "a.com/1"}},
      {" ", {""}},
      {"", {}},
      // Line breaks are not separators.
      {"a.com/1\r\nb.com/2", {"a.com/1\r\nb.com/2"}},
      {"a.com/1\r\nb.com/2 c.com/3", {"a.com/1\r\nb.com/2", "c.com/3"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(online::splitAtBlanks(c.text), c.entries) << "text [" << c.text << "]";
  }
}

TEST(AdList, ATextWithoutABlankIsTheAddressWhateverTheSeed) {
  for (std::uint32_t seed : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
    EXPECT_EQ(online::chooseAdAddress("a.com/1", seed), "a.com/1");
    EXPECT_EQ(online::chooseAdAddress("a.com/1\r\nb.com/2", seed), "a.com/1\r\nb.com/2");
    EXPECT_EQ(online::chooseAdAddress("", seed), "");
  }
}

// Tally of the entries chosen for seeds first, first + step, ...
std::map<std::string, int> tally(std::string_view text, std::uint32_t first, std::uint32_t step, int draws) {
  std::map<std::string, int> chosen;
  for (int i = 0; i < draws; ++i) ++chosen[online::chooseAdAddress(text, first + step * static_cast<std::uint32_t>(i))];
  return chosen;
}

TEST(AdList, EachOfThreeEntriesIsChosenAboutOneTimeInThree) {
  // Seeds as tick counts come: consecutive milliseconds, and starts a few seconds apart.
  for (std::uint32_t step : {1u, 7u, 1000u, 4093u}) {
    std::map<std::string, int> chosen = tally("a.com/1 b.com/2 c.com/3", 123456, step, 3000);
    ASSERT_EQ(chosen.size(), 3u) << "step " << step;
    for (const auto& [entry, count] : chosen) {
      EXPECT_GT(count, 850) << entry << " with step " << step;
      EXPECT_LT(count, 1150) << entry << " with step " << step;
    }
  }
}

TEST(AdList, TheEmptyEntryBetweenTwoBlanksCanBeChosen) {
  std::map<std::string, int> chosen = tally("a.com/1  b.com/2", 0, 1, 900);
  EXPECT_EQ(chosen.size(), 3u);
  EXPECT_GT(chosen[""], 200);
}

}  // namespace
