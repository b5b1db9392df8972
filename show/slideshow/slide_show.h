// The slide show as a person drives it: keys, clicks, the menu and links move through the clicks
// and slides of a deck, and the screen is told what to show. No window and no clock: the window
// turns its input into these calls and reports when a slide's advance time has run out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "show/slideshow/show_screen.h"
#include "show/slideshow/show_source.h"

namespace show {

enum class ShowKey {
  kSpace, kEnter, kRight, kDown, kPageDown, kN,  // on
  kLeft, kUp, kPageUp, kP, kBackspace,           // back
  kHome, kEnd, kEscape, kMenu,
  kDigit,  // with the digit's value
  kOther,
};

struct LinkTarget {
  enum class Kind : std::uint8_t { kSlide, kNextSlide, kPreviousSlide, kFirstSlide, kLastSlide, kEndShow, kWeb };
  Kind kind = Kind::kWeb;
  int slide = -1;       // for kSlide, among the shown slides
  std::string address;  // for kWeb, as the file holds it
};

inline constexpr std::string_view kEndScreenText = "放映结束，单击鼠标退出。";

class SlideShow {
 public:
  SlideShow(const ShowSource& source, ShowScreen& screen) : source_(source), screen_(screen) {}

  // Shows the start slide: a number from 1 among the shown slides; one past the last starts at 1.
  void start(int startSlide);

  void key(ShowKey key, int digit = 0);
  void leftClick();
  void rightClick();
  void choose(const MenuCommand& command);
  void follow(const LinkTarget& link);
  // The current frame's advance time has run out.
  void advanceTimeElapsed();

  const ShowFrame& frame() const { return frame_; }
  bool ended() const { return ended_; }
  // What the viewer can reach in one step from here, worth drawing ahead: the next frame, then
  // the previous one.
  std::vector<ShowFrame> reachable() const;
  std::vector<MenuItem> menu() const;

 private:
  int lastSlide() const { return source_.shownSlideCount() - 1; }
  int clicksOf(int slide) const;
  ShowFrame slideFrame(int slide, int clickState, ShowFrame::Entry entry) const;
  ShowFrame nextFrame() const;
  // Nothing before the first slide's first state: the frame itself then.
  ShowFrame previousFrame() const;
  bool atFirstState() const { return frame_.kind == ShowFrame::Kind::kSlide && frame_.slide == 0 && frame_.clickState == 0; }

  void next();
  void previous();
  void goToSlide(int slide);
  void showEnd();
  void present(const ShowFrame& frame);
  void end();

  const ShowSource& source_;
  ShowScreen& screen_;
  ShowFrame frame_;
  bool ended_ = false;
  std::optional<int> typedNumber_;  // digits typed before Enter
};

}  // namespace show
