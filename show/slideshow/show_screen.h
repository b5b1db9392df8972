// What the show asks of its window: frames to show, a menu, a web address, the end. A window on
// the screen does it for real; tests record what was asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace show {

struct ShowFrame {
  enum class Kind : std::uint8_t { kSlide, kEnd };
  // How the frame comes up: at once, through the slide's transition, or by the builds of the
  // click that led to it.
  enum class Entry : std::uint8_t { kAtOnce, kTransition, kBuild };

  Kind kind = Kind::kSlide;
  int slide = 0;       // among the shown slides, from 0
  int clickState = 0;  // clicks done on the slide
  Entry entry = Entry::kAtOnce;
  double advanceAfterSeconds = -1;  // below 0: waits for the viewer

  bool operator==(const ShowFrame&) const = default;
};

// A choice of the show's menu, handed back to SlideShow::choose.
struct MenuCommand {
  enum class Kind : std::uint8_t { kNext, kPrevious, kGoTo, kEndShow };
  Kind kind = Kind::kNext;
  int slide = -1;  // for kGoTo, among the shown slides

  bool operator==(const MenuCommand&) const = default;
};

struct MenuItem {
  std::string text;  // GBK
  MenuCommand command;
  bool enabled = true;
  bool checked = false;
  std::vector<MenuItem> items;  // a sub-menu: the item itself chooses nothing
};

class ShowScreen {
 public:
  virtual ~ShowScreen() = default;
  virtual void show(const ShowFrame& frame) = 0;
  // Shows the menu at the pointer; what the viewer picks comes back through SlideShow::choose.
  virtual void openMenu(const std::vector<MenuItem>& menu) = 0;
  // Hands an address that has passed the web-address rule to the browser.
  virtual void openWebAddress(const std::string& address) = 0;
  virtual void endShow() = 0;
};

}  // namespace show
