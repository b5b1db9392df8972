// The slide show driven as a person would: keys, clicks, the menu and links against a recording
// screen, on decks made of click counts and timings.
#include "show/slideshow/slide_show.h"

#include <gtest/gtest.h>

#include <sstream>

namespace show {
namespace {

// A deck reduced to what the show reads: shown slide i has clicks_[i] builds and, if advance_
// reaches it, advance_[i] seconds of advance time. Asking builds for a slide past the deck throws
// through at() instead of reading out of range.
class FakeDeck final : public ShowSource {
 public:
  // With the default empty advance list every slide keeps the default SlideTiming.
  explicit FakeDeck(std::vector<int> clicks, std::vector<double> advance = {})
      : clicks_(std::move(clicks)), advance_(std::move(advance)) {}
  int shownSlideCount() const override { return static_cast<int>(clicks_.size()); }
  SlideBuilds builds(int shown) const override {
    SlideBuilds b;
    b.clicks = clicks_.at(static_cast<std::size_t>(shown));
    return b;
  }
  SlideTiming timing(int shown) const override {
    SlideTiming t;
    // Slides past the end of advance_ keep the default timing; the timing tables rely on that
    // printing no "+Ns", just as an explicit -1 does.
    if (static_cast<std::size_t>(shown) < advance_.size()) t.advanceAfterSeconds = advance_[static_cast<std::size_t>(shown)];
    return t;
  }

 private:
  std::vector<int> clicks_;
  std::vector<double> advance_;
};

// Writes what the show asked for as words: "2.1b" is slide 2 (from 1) after its first click,
// come up by its builds ("t" transition, "a" at once), "+3s" an advance time; "end" the end
// screen, "menu", "web:ADDRESS", "closed".
class RecordingScreen final : public ShowScreen {
 public:
  void show(const ShowFrame& f) override {
    if (f.kind == ShowFrame::Kind::kEnd) return add("end");
    // Any entry other than build or transition is written as 'a'.
    const char entry = f.entry == ShowFrame::Entry::kBuild ? 'b' : f.entry == ShowFrame::Entry::kTransition ? 't' : 'a';
    // The frame's slide counts from 0, so slide 0 after two clicks, come up by a build, is written
    // "1.2b".
    std::string word = std::to_string(f.slide + 1) + "." + std::to_string(f.clickState) + entry;
    // Only a non-negative advance time is written, cut to whole seconds: 2.5 shows as "+2s".
    if (f.advanceAfterSeconds >= 0) word += "+" + std::to_string(static_cast<int>(f.advanceAfterSeconds)) + "s";
    add(word);
  }
  // The last menu is kept so a test can read its items and pass their commands back to choose().
  void openMenu(const std::vector<MenuItem>& items) override {
    menu = items;
    add("menu");
  }
  void openWebAddress(const std::string& address) override { add("web:" + address); }
  void endShow() override { add("closed"); }

  std::string log;
  std::vector<MenuItem> menu;

 private:
  // Words are joined by single spaces with none in front, so the log compares exactly with the
  // expected strings.
  void add(const std::string& word) { log += (log.empty() ? "" : " ") + word; }
};

// Runs the words of input: key names, digits, "click", "rclick", "timer".
void drive(SlideShow& show, const std::string& input) {
  // "x" maps to kOther, a key with no meaning in the show, used to check that an unknown key drops
  // a typed number.
  static const std::pair<const char*, ShowKey> keys[] = {
      {"space", ShowKey::kSpace}, {"enter", ShowKey::kEnter}, {"right", ShowKey::kRight},   {"down", ShowKey::kDown},
      {"pgdn", ShowKey::kPageDown}, {"n", ShowKey::kN},       {"left", ShowKey::kLeft},     {"up", ShowKey::kUp},
      {"pgup", ShowKey::kPageUp}, {"p", ShowKey::kP},         {"bksp", ShowKey::kBackspace}, {"home", ShowKey::kHome},
      {"endkey", ShowKey::kEnd},  {"esc", ShowKey::kEscape},  {"menukey", ShowKey::kMenu},  {"x", ShowKey::kOther},
  };
  std::istringstream words(input);
  // Input is split on whitespace; an empty string sends nothing after start().
  for (std::string w; words >> w;) {
    if (w == "click") show.leftClick();
    else if (w == "rclick") show.rightClick();
    else if (w == "timer") show.advanceTimeElapsed();
    else if (w.size() == 1 && w[0] >= '0' && w[0] <= '9') show.key(ShowKey::kDigit, w[0] - '0');
    else {
      auto found = std::find_if(std::begin(keys), std::end(keys), [&](const auto& k) { return w == k.first; });
      // An ASSERT in a void helper only returns from drive, so the remaining words are skipped and
      // the test is marked failed.
      ASSERT_NE(found, std::end(keys)) << "no such input word: " << w;
      show.key(found->second);
    }
  }
}

// One scripted run: the deck's click counts, the 1-based slide passed to start(), the input words
// and the words the screen must have logged.
struct Journey {
  const char* name;
  std::vector<int> clicks;  // per shown slide
  int start;
  const char* input;
  const char* expected;
};

TEST(SlideShow, JourneysThroughClicksAndSlides) {
  // Trace of "back shows the previous click state at once": deck {2, 1} from slide 2 gives 2.0t;
  // space builds 2.1b; left shows 2.0a; left again lands on slide 1's last state, 1.2a; then 1.1a.
  const Journey cases[] = {
      {"every key that moves on", {0, 0, 0, 0, 0, 0, 0}, 1, "click space enter right down pgdn n", "1.0t 2.0t 3.0t 4.0t 5.0t 6.0t 7.0t end"},
      {"every key that goes back", {0, 0, 0, 0, 0, 0}, 6, "left up pgup p bksp", "6.0t 5.0a 4.0a 3.0a 2.0a 1.0a"},
      {"clicks before the next slide", {2, 0}, 1, "space space space", "1.0t 1.1b 1.2b 2.0t"},
      {"back shows the previous click state at once", {2, 1}, 2, "space left left left", "2.0t 2.1b 2.0a 1.2a 1.1a"},
      {"nothing before the first state", {1}, 1, "left p", "1.0t"},
      {"after the last slide the end screen, then a click ends", {1}, 1, "click click click", "1.0t 1.1b end closed"},
      {"a key on the end screen ends too", {0}, 1, "space space", "1.0t end closed"},
      {"back from the end screen", {2}, 1, "space space space left", "1.0t 1.1b 1.2b end 1.2a"},
      {"escape ends at once", {0, 0}, 1, "esc space click", "1.0t closed"},
      {"escape on the end screen", {0}, 1, "space esc", "1.0t end closed"},
      {"home and end", {1, 1, 1}, 2, "space endkey home", "2.0t 2.1b 3.0t 1.0t"},
      {"a number and enter", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, "1 2 enter 3 enter", "1.0t 12.0t 3.0t"},
      {"a number past the last slide, or 0, is ignored", {0, 0}, 1, "7 enter 0 enter 0 0 2 enter", "1.0t 2.0t"},
      {"another key forgets the number", {0, 0, 0}, 1, "3 x enter", "1.0t 2.0t"},
      {"a click forgets the number", {0, 0, 0}, 1, "3 click enter", "1.0t 2.0t 3.0t"},
      {"start slide among the shown", {0, 0, 0}, 3, "space", "3.0t end"},
      {"a start slide past the last starts at 1", {0, 0}, 5, "", "1.0t"},
      {"start slide 0 starts at 1", {0, 0}, 0, "", "1.0t"},
      {"no shown slides: the end screen", {}, 1, "left home click", "end closed"},
      {"nothing after the end", {0}, 1, "esc esc click rclick 1 enter", "1.0t closed"},
  };
  // Each case gets a fresh deck, screen and show, so no state or log carries from one case to the
  // next.
  for (const Journey& c : cases) {
    FakeDeck deck(c.clicks);
    RecordingScreen screen;
    SlideShow show(deck, screen);
    show.start(c.start);
    drive(show, c.input);
    EXPECT_EQ(screen.log, c.expected) << c.name;
  }
}

// A timer only moves the show when the shown frame offered an advance time. With clicks {1, 0} and
// {3}, the first timer does nothing at 1.0; space reaches 1.1, the frame carries +3s, and the next
// timer goes on to 2.0t.
TEST(SlideShow, AdvanceTimesCountOnceEveryClickIsMade) {
  const struct {
    const char* name;
    std::vector<int> clicks;
    std::vector<double> advance;
    const char* input;
    const char* expected;
  } cases[] = {
      {"a slide without clicks goes on by itself", {0, 0}, {3, -1}, "timer timer", "1.0t+3s 2.0t"},
      {"the time waits for the last click", {1, 0}, {3}, "timer space timer", "1.0t 1.1b+3s 2.0t"},
      {"going back to the final state offers it again", {0, 0}, {2, 4}, "space left timer", "1.0t+2s 2.0t+4s 1.0a+2s 2.0t+4s"},
      {"the last slide times out into the end screen", {0}, {1}, "timer timer", "1.0t+1s end"},
  };
  for (const auto& c : cases) {
    FakeDeck deck(c.clicks, c.advance);
    RecordingScreen screen;
    SlideShow show(deck, screen);
    show.start(1);
    drive(show, c.input);
    EXPECT_EQ(screen.log, c.expected) << c.name;
  }
}

// The menu's texts, what is enabled and checked, and what each choice does.
TEST(SlideShow, MenuFromRightClickOrMenuKey) {
  // Slide 1 has one click and the others none, so the menu opened at 1.0 has nothing before it.
  FakeDeck deck({1, 0, 0});
  RecordingScreen screen;
  SlideShow show(deck, screen);
  show.start(1);
  drive(show, "rclick");
  // Four entries, the third holding one item per shown slide with the current one checked.
  ASSERT_EQ(screen.menu.size(), 4u);
  EXPECT_EQ(screen.menu[0].text, "下一张");
  EXPECT_EQ(screen.menu[1].text, "上一张");
  EXPECT_EQ(screen.menu[2].text, "定位至幻灯片");
  EXPECT_EQ(screen.menu[3].text, "结束放映");
  EXPECT_FALSE(screen.menu[1].enabled) << "nothing comes before the first state";
  ASSERT_EQ(screen.menu[2].items.size(), 3u);
  EXPECT_EQ(screen.menu[2].items[2].text, "幻灯片 3");
  EXPECT_TRUE(screen.menu[2].items[0].checked);
  EXPECT_FALSE(screen.menu[2].items[1].checked);

  // Choosing "next" builds 1.1b; the menu key then opens the menu again, now with "previous"
  // enabled.
  show.choose(screen.menu[0].command);
  drive(show, "menukey");
  EXPECT_TRUE(screen.menu[1].enabled);
  // Jumping to the third slide shows 3.0t by transition; the right click that follows checks that
  // slide in the new menu.
  show.choose(screen.menu[2].items[2].command);
  drive(show, "rclick");
  EXPECT_TRUE(screen.menu[2].items[2].checked);
  // "Previous" from 3.0 lands on slide 2, which has no clicks, so its final state 2.0 comes up at
  // once; ending then closes the show, and the last choice adds nothing.
  show.choose(screen.menu[1].command);
  show.choose(screen.menu[3].command);
  show.choose(screen.menu[0].command);
  EXPECT_EQ(screen.log, "1.0t menu 1.1b menu 3.0t menu 2.0a closed");
  EXPECT_TRUE(show.ended());
}

TEST(SlideShow, LinksMoveInPlaceOrOpenWebAddresses) {
  using K = LinkTarget::Kind;
  const struct {
    const char* name;
    int start;
    LinkTarget link;
    const char* expected;
  } cases[] = {
      {"to a slide", 1, {K::kSlide, 2, ""}, "1.0t 3.0t"},
      {"to a slide that is not shown", 1, {K::kSlide, 9, ""}, "1.0t"},
      {"next slide skips the clicks left", 1, {K::kNextSlide, -1, ""}, "1.0t 2.0t"},
      {"next slide from the last is the end", 4, {K::kNextSlide, -1, ""}, "4.0t end"},
      {"previous slide", 3, {K::kPreviousSlide, -1, ""}, "3.0t 2.0t"},
      {"previous slide from the first", 1, {K::kPreviousSlide, -1, ""}, "1.0t"},
      {"first slide", 3, {K::kFirstSlide, -1, ""}, "3.0t 1.0t"},
      {"last slide", 1, {K::kLastSlide, -1, ""}, "1.0t 4.0t"},
      {"end show", 2, {K::kEndShow, -1, ""}, "2.0t closed"},
      {"an https address", 1, {K::kWeb, -1, "https://example.org/a?b=1"}, "1.0t web:https://example.org/a?b=1"},
      {"an http address", 1, {K::kWeb, -1, "HTTP://example.org"}, "1.0t web:HTTP://example.org"},
      {"a host without a scheme", 1, {K::kWeb, -1, "example.org/x"}, "1.0t web:http://example.org/x"},
      {"a file address", 1, {K::kWeb, -1, "file:///C:/Windows/notepad.exe"}, "1.0t"},
      {"a program", 1, {K::kWeb, -1, "C:\\Windows\\system32\\calc.exe"}, "1.0t"},
      {"a script", 1, {K::kWeb, -1, "javascript:alert(1)"}, "1.0t"},
      {"a quote that would end the argument", 1, {K::kWeb, -1, "http://a.org/\" -x"}, "1.0t"},
  };
  for (const auto& c : cases) {
    FakeDeck deck({2, 0, 0, 0});
    RecordingScreen screen;
    SlideShow show(deck, screen);
    show.start(c.start);
    show.follow(c.link);
    EXPECT_EQ(screen.log, c.expected) << c.name;
  }
}

// What the window draws ahead: the frame the next step shows, and the one back.
TEST(SlideShow, ReachableFramesAreTheNextAndThePrevious) {
  FakeDeck deck({1, 0});
  RecordingScreen screen;
  SlideShow show(deck, screen);
  show.start(1);
  // The frames go through a separate RecordingScreen to get the same words without touching the
  // show's own screen log.
  auto words = [&] {
    RecordingScreen w;
    for (const ShowFrame& f : show.reachable()) w.show(f);
    return w.log;
  };
  EXPECT_EQ(words(), "1.1b");
  drive(show, "space");
  EXPECT_EQ(words(), "2.0t 1.0a");
  drive(show, "space");
  EXPECT_EQ(words(), "1.1a") << "the end screen needs no drawing";
  drive(show, "space");
  EXPECT_EQ(words(), "2.0a");
  drive(show, "esc");
  EXPECT_EQ(words(), "");
}

}  // namespace
}  // namespace show
