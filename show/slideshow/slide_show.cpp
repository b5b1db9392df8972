// The slide show's moves: on and back by clicks, jumps to a slide, the end screen, the menu, links.
#include "show/slideshow/slide_show.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/text/web_address.h"

namespace show {
namespace {

// A typed number beyond any deck is still read to its end, but kept from overflowing.
constexpr int kLargestTyped = 1000000;

bool isOnKey(ShowKey key) {
  return key == ShowKey::kSpace || key == ShowKey::kEnter || key == ShowKey::kRight || key == ShowKey::kDown ||
         key == ShowKey::kPageDown || key == ShowKey::kN;
}

bool isBackKey(ShowKey key) {
  return key == ShowKey::kLeft || key == ShowKey::kUp || key == ShowKey::kPageUp || key == ShowKey::kP ||
         key == ShowKey::kBackspace;
}

// Only kind is set; slide and clickState keep their defaults, so any two end frames compare equal.
ShowFrame endFrame() {
  ShowFrame frame;
  frame.kind = ShowFrame::Kind::kEnd;
  return frame;
}

}  // namespace

void SlideShow::start(int startSlide) {
  // An empty deck goes straight to the end screen.
  if (source_.shownSlideCount() <= 0) return showEnd();
  // With 5 shown slides, a start of 5 gives index 4, while 6 or 0 gives index 0.
  const int slide = startSlide >= 1 && startSlide - 1 <= lastSlide() ? startSlide - 1 : 0;
  present(slideFrame(slide, 0, ShowFrame::Entry::kTransition));
}

void SlideShow::key(ShowKey key, int digit) {
  if (ended_) return;
  if (key == ShowKey::kDigit) {
    // Each digit adds to the typed number, so 1 then 2 gives 12; digits are clamped to 0..9 and
    // the total is capped at 1000000, and 1000000 * 10 + 9 still fits an int however many digits
    // follow.
    typedNumber_ = std::min(typedNumber_.value_or(0) * 10 + std::clamp(digit, 0, 9), kLargestTyped);
    return;
  }
  // Any key other than a digit clears the typed number, so digits followed by Right just advance
  // and are then forgotten.
  const std::optional<int> typed = std::exchange(typedNumber_, std::nullopt);
  // Enter counts slides from 1; goToSlide ignores numbers beyond the deck, so typing 0 or 99 in a
  // 5-slide show does nothing. Enter with no digits falls through to the on keys and advances.
  if (key == ShowKey::kEnter && typed) return goToSlide(*typed - 1);
  if (isOnKey(key)) return next();
  if (isBackKey(key)) return previous();
  if (key == ShowKey::kHome) return goToSlide(0);
  if (key == ShowKey::kEnd) return goToSlide(lastSlide());
  if (key == ShowKey::kEscape) return end();
  if (key == ShowKey::kMenu) return rightClick();
}

void SlideShow::leftClick() {
  if (ended_) return;
  typedNumber_.reset();
  next();
}

void SlideShow::rightClick() {
  if (ended_) return;
  typedNumber_.reset();
  screen_.openMenu(menu());
}

void SlideShow::choose(const MenuCommand& command) {
  if (ended_) return;
  switch (command.kind) {
    case MenuCommand::Kind::kNext:
      return next();
    case MenuCommand::Kind::kPrevious:
      return previous();
    case MenuCommand::Kind::kGoTo:
      return goToSlide(command.slide);
    case MenuCommand::Kind::kEndShow:
      return end();
  }
}

void SlideShow::follow(const LinkTarget& link) {
  if (ended_) return;
  typedNumber_.reset();
  // Next and previous links count from the slide on screen; on the end screen the -1 makes
  // goToSlide ignore them.
  const bool onSlide = frame_.kind == ShowFrame::Kind::kSlide;
  switch (link.kind) {
    case LinkTarget::Kind::kSlide:
      return goToSlide(link.slide);
    case LinkTarget::Kind::kNextSlide:
      // A next-slide link on the last slide shows the end screen rather than doing nothing.
      if (onSlide && frame_.slide == lastSlide()) return showEnd();
      return goToSlide(onSlide ? frame_.slide + 1 : -1);
    case LinkTarget::Kind::kPreviousSlide:
      return goToSlide(onSlide ? frame_.slide - 1 : -1);
    case LinkTarget::Kind::kFirstSlide:
      return goToSlide(0);
    case LinkTarget::Kind::kLastSlide:
      return goToSlide(lastSlide());
    case LinkTarget::Kind::kEndShow:
      return end();
    case LinkTarget::Kind::kWeb:
      // Only an address that webAddress accepts is opened, and the form it returns is the one
      // handed on.
      if (std::optional<std::string> address = web::webAddress(link.address)) screen_.openWebAddress(*address);
      return;
  }
}

void SlideShow::advanceTimeElapsed() {
  // A frame that waits for the viewer holds -1, and the end screen never advances by time.
  if (ended_ || frame_.kind != ShowFrame::Kind::kSlide || frame_.advanceAfterSeconds < 0) return;
  next();
}

std::vector<ShowFrame> SlideShow::reachable() const {
  std::vector<ShowFrame> out;
  if (ended_) return out;
  if (frame_.kind == ShowFrame::Kind::kSlide) out.push_back(nextFrame());
  if (!atFirstState()) out.push_back(previousFrame());
  // Only slide frames are worth drawing ahead, so the end frame that nextFrame gives past the last
  // state is dropped.
  std::erase_if(out, [](const ShowFrame& f) { return f.kind != ShowFrame::Kind::kSlide; });
  return out;
}

std::vector<MenuItem> SlideShow::menu() const {
  const int count = source_.shownSlideCount();
  // The go-to entry is a sub-menu, disabled when no slide is shown; the slide on screen is checked
  // whatever its click state.
  MenuItem goTo{"定位至幻灯片", {MenuCommand::Kind::kGoTo, -1}, count > 0, false, {}};
  for (int slide = 0; slide < count; ++slide) {
    const bool current = frame_.kind == ShowFrame::Kind::kSlide && frame_.slide == slide;
    goTo.items.push_back({"幻灯片 " + std::to_string(slide + 1), {MenuCommand::Kind::kGoTo, slide}, true, current, {}});
  }
  const bool canGoBack = count > 0 && !atFirstState();
  return {
      {"下一张", {MenuCommand::Kind::kNext, -1}, true, false, {}},
      {"上一张", {MenuCommand::Kind::kPrevious, -1}, canGoBack, false, {}},
      std::move(goTo),
      {"结束放映", {MenuCommand::Kind::kEndShow, -1}, true, false, {}},
  };
}

// A negative click count from the builds is read as 0.
int SlideShow::clicksOf(int slide) const { return std::max(0, source_.builds(slide).clicks); }

ShowFrame SlideShow::slideFrame(int slide, int clickState, ShowFrame::Entry entry) const {
  ShowFrame frame;
  frame.slide = slide;
  frame.clickState = clickState;
  frame.entry = entry;
  // The advance time counts once every click of the slide has been made.
  if (clickState >= clicksOf(slide)) frame.advanceAfterSeconds = source_.timing(slide).advanceAfterSeconds;
  // Every negative time becomes -1, the single value that means waiting for the viewer.
  if (frame.advanceAfterSeconds < 0) frame.advanceAfterSeconds = -1;
  return frame;
}

ShowFrame SlideShow::nextFrame() const {
  if (frame_.kind == ShowFrame::Kind::kEnd) return endFrame();
  // Clicks come before slides: a slide with 2 clicks goes from state 0 to 1 and 2 by builds, then
  // the next slide at state 0 by its transition, and past the last slide to the end screen.
  if (frame_.clickState < clicksOf(frame_.slide)) {
    return slideFrame(frame_.slide, frame_.clickState + 1, ShowFrame::Entry::kBuild);
  }
  if (frame_.slide < lastSlide()) return slideFrame(frame_.slide + 1, 0, ShowFrame::Entry::kTransition);
  return endFrame();
}

ShowFrame SlideShow::previousFrame() const {
  if (frame_.kind == ShowFrame::Kind::kEnd) {
    if (lastSlide() < 0) return frame_;
    // Going back from the end screen lands on the last slide with all its builds done.
    return slideFrame(lastSlide(), clicksOf(lastSlide()), ShowFrame::Entry::kAtOnce);
  }
  // Going back never animates: the earlier state is shown at once, and a previous slide comes back
  // fully built.
  if (frame_.clickState > 0) return slideFrame(frame_.slide, frame_.clickState - 1, ShowFrame::Entry::kAtOnce);
  if (frame_.slide > 0) return slideFrame(frame_.slide - 1, clicksOf(frame_.slide - 1), ShowFrame::Entry::kAtOnce);
  return frame_;
}

void SlideShow::next() {
  // A forward step on the end screen ends the show.
  if (frame_.kind == ShowFrame::Kind::kEnd) return end();
  present(nextFrame());
}

void SlideShow::previous() {
  // Nothing comes before the first slide's first state, and an end screen with no slides has
  // nothing behind it.
  if (atFirstState() || (frame_.kind == ShowFrame::Kind::kEnd && lastSlide() < 0)) return;
  present(previousFrame());
}

void SlideShow::goToSlide(int slide) {
  // Numbers outside the shown slides are ignored, so menu, key and link callers need no check of
  // their own.
  if (slide < 0 || slide > lastSlide()) return;
  present(slideFrame(slide, 0, ShowFrame::Entry::kTransition));
}

void SlideShow::showEnd() { present(endFrame()); }

void SlideShow::present(const ShowFrame& frame) {
  frame_ = frame;
  screen_.show(frame);
}

void SlideShow::end() {
  // The show ends at most once; after this every input method returns early.
  if (ended_) return;
  ended_ = true;
  screen_.endShow();
}

}  // namespace show
