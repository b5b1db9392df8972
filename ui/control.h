// The control model: every property of every kind, and the handle through which any thread reads
// and writes them. The window's model is the truth; backends mirror it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/base/byte_set.h"
#include "ui/types.h"

namespace ui {

class Window;

// The three pictures of a picture button (JPEG bytes each).
struct Pictures {
  ByteSet normal;
  ByteSet hot;
  ByteSet pressed;
  bool operator==(const Pictures&) const = default;
};

struct Gradient {
  int mode = kGradientNone;
  std::array<Colour, 3> colours{0, 0, 0};
  bool operator==(const Gradient&) const = default;
};

// Every property a kind may use; each kind reads only its own (see the accessors below).
struct ControlProps {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool visible = true;
  bool disabled = false;
  std::string text;  // caption of a window, text of labels, links, edit and check boxes
  std::string tag;
  Font font;
  Colour textColour = rgb(0, 0, 0);
  Colour backColour = rgb(250, 250, 250);
  Colour hoverColour = rgb(0, 0, 0);    // hyperlink while the mouse is over it
  Colour visitedColour = rgb(0, 0, 0);  // hyperlink after its address was opened
  Gradient gradient;
  int border = kBorderNone;
  int textAlign = kAlignLeft;
  char passwordMask = 0;  // 0: plain text
  bool readOnly = false;
  bool multiLine = false;  // edit box: several lines, with scroll bars
  bool digitsOnly = false;
  std::vector<std::string> items;  // combo box entries; page titles of a page control
  int currentIndex = -1;
  bool ticked = false;
  Pictures pictures;
  std::string address;  // hyperlink target; web-browser box location (setting it navigates)
  std::string pageTitle;
  int currentPage = 0;
  bool hideHeaders = false;
  Colour colour = rgb(0, 0, 0);  // colour picker value
  bool offersTransparent = false;
  int interval = 0;  // timer period in ms, 0 stopped
  int position = kPositionNormal;
  ByteSet backPicture;
  std::string filter;  // file dialog: "Name|*.a;*.b|..."
  std::string chosenPath;
  int borderWidth = 0;  // shape outline
  Colour borderColour = rgb(0, 0, 0);
  bool movableByBackground = false;  // window: pressing on its own background moves it
};

enum class Event {
  kCreated,
  kPositionChanged,
  kLeftPressed,
  kClicked,
  kTextChanged,
  kGotFocus,
  kLostFocus,
  kItemSelected,
  kColourChanged,
  kProgress,    // value: percent
  kPageLoaded,
  kMouseMoved,  // value: x relative to the control; y: y relative to it
  kMouseLeft,   // the mouse left the control
  kGotFiles,    // text: the paths, each followed by CR LF
  kTick,
  kCount,
};

struct EventArgs {
  int value = 0;
  std::string text;
  int y = 0;  // the mouse's y where an event has one
};

using Handler = std::function<void(const EventArgs&)>;

// A control of a window: a cheap handle, valid as long as its window. Every accessor takes the
// window's one lock, so workers may call them while the user-interface thread does too.
// Control itself offers what every kind has; each kind's own type below adds the properties and
// events of that kind, so a handler cannot ask a label for a colour.
class Control {
 public:
  Control() = default;
  Control(Window* window, int id) : window_(window), id_(id) {}

  bool valid() const { return window_ != nullptr; }
  Window& window() const { return *window_; }
  int id() const { return id_; }
  Kind kind() const;
  std::string name() const;
  Control parent() const;  // invalid for the window itself
  int page() const;        // page of the parent page control, -1 elsewhere
  bool operator==(const Control& other) const { return window_ == other.window_ && id_ == other.id_; }

  int left() const;
  void setLeft(int v);
  int top() const;
  void setTop(int v);
  int width() const;
  void setWidth(int v);
  int height() const;
  void setHeight(int v);
  bool visible() const;
  void setVisible(bool v);
  bool disabled() const;
  void setDisabled(bool v);
  // Every property at once, for backends drawing a control.
  ControlProps snapshot() const;

  // Handlers; bound on the user-interface thread before or after creation.
  void on(Event event, Handler handler) const;

  // This control as its own kind C; a control of another kind stops the program.
  template <class C>
  C as() const;

 protected:
  // Setting an edit box's text raises its text-changed event when the text changes.
  std::string text() const;
  void setText(std::string_view v);
  std::string tag() const;
  void setTag(std::string_view v);
  Font font() const;
  void setFont(const Font& v);
  Colour textColour() const;
  void setTextColour(Colour v);
  Colour backColour() const;
  void setBackColour(Colour v);
  Colour hoverColour() const;
  void setHoverColour(Colour v);
  Colour visitedColour() const;
  void setVisitedColour(Colour v);
  Gradient gradient() const;
  void setGradient(const Gradient& v);
  int border() const;
  char passwordMask() const;
  void setPasswordMask(char v);
  bool readOnly() const;
  bool multiLine() const;
  bool digitsOnly() const;
  std::vector<std::string> items() const;
  void setItems(std::vector<std::string> v);
  std::string itemText(int index) const;  // empty outside the list
  int currentIndex() const;
  void setCurrentIndex(int v);
  bool ticked() const;
  void setTicked(bool v);
  Pictures pictures() const;
  void setPictures(const Pictures& v);
  std::string address() const;
  void setAddress(std::string_view v);  // a web-browser box navigates
  std::string pageTitle() const;
  void setPageTitle(std::string_view v);
  int currentPage() const;
  void setCurrentPage(int v);
  int pageCount() const;
  bool hideHeaders() const;
  void setHideHeaders(bool v);
  Colour colour() const;
  void setColour(Colour v);  // raises nothing
  bool offersTransparent() const;
  int interval() const;
  void setInterval(int v);
  int position() const;
  void setPosition(int v);
  ByteSet backPicture() const;
  void setBackPicture(const ByteSet& v);
  std::string filter() const;
  std::string chosenPath() const;
  void setChosenPath(std::string_view v);
  int borderWidth() const;
  Colour borderColour() const;
  bool movableByBackground() const;

  void onClicked(std::function<void()> f) const { on(Event::kClicked, [f](const EventArgs&) { f(); }); }
  void onLeftPressed(std::function<void()> f) const {
    on(Event::kLeftPressed, [f](const EventArgs&) { f(); });
  }
  void onMouseMoved(std::function<void(int x)> f) const {
    on(Event::kMouseMoved, [f](const EventArgs& a) { f(a.value); });
  }

 private:
  // Stops the program: this control is not of kind expected.
  [[noreturn]] void wrongKind(Kind expected) const;

  Window* window_ = nullptr;
  int id_ = 0;
};

// The name a person uses for a kind, for messages about the program's own faults.
std::string_view kindName(Kind kind);

template <class C>
C Control::as() const {
  static_assert(std::is_base_of_v<Control, C>, "a control kind");
  if constexpr (!std::is_same_v<C, Control>) {
    if (!valid() || kind() != C::kKind) wrongKind(C::kKind);
  }
  C typed;
  static_cast<Control&>(typed) = *this;
  return typed;
}

// The window itself: its caption, background, place on the screen and position.
class WindowControl : public Control {
 public:
  static constexpr Kind kKind = Kind::kWindow;
  using Control::text;  // the caption
  using Control::setText;
  using Control::backColour;
  using Control::setBackColour;
  using Control::backPicture;
  using Control::setBackPicture;
  using Control::position;
  using Control::setPosition;
  using Control::movableByBackground;
};

// A label: text on a plain or three-colour gradient background, optionally with a sunken edge.
class Label : public Control {
 public:
  static constexpr Kind kKind = Kind::kLabel;
  using Control::text;
  using Control::setText;
  using Control::font;
  using Control::setFont;
  using Control::textColour;
  using Control::setTextColour;
  using Control::backColour;
  using Control::setBackColour;
  using Control::gradient;
  using Control::setGradient;
  using Control::border;
};

// A label without a background of its own.
class TransparentLabel : public Control {
 public:
  static constexpr Kind kKind = Kind::kTransparentLabel;
  using Control::text;
  using Control::setText;
  using Control::font;
  using Control::setFont;
  using Control::textColour;
  using Control::setTextColour;
  using Control::onLeftPressed;
};

class EditBox : public Control {
 public:
  static constexpr Kind kKind = Kind::kEditBox;
  using Control::text;
  using Control::setText;
  using Control::font;
  using Control::setFont;
  using Control::textColour;
  using Control::setTextColour;
  using Control::backColour;
  using Control::setBackColour;
  using Control::border;
  using Control::passwordMask;
  using Control::setPasswordMask;
  using Control::readOnly;
  using Control::multiLine;
  using Control::digitsOnly;
};

// A drop-down list that cannot be edited.
class ComboBox : public Control {
 public:
  static constexpr Kind kKind = Kind::kComboBox;
  using Control::items;
  using Control::setItems;
  using Control::itemText;
  using Control::currentIndex;
  using Control::setCurrentIndex;
  using Control::font;
};

class CheckBox : public Control {
 public:
  static constexpr Kind kKind = Kind::kCheckBox;
  using Control::text;
  using Control::setText;
  using Control::font;
  using Control::ticked;
  using Control::setTicked;
  using Control::onClicked;
};

// A button drawn by its normal, hot and pressed pictures.
class PictureButton : public Control {
 public:
  static constexpr Kind kKind = Kind::kPictureButton;
  using Control::pictures;
  using Control::setPictures;
  using Control::onClicked;
};

// Draws a paint box: into the device context (an HDC on Windows) of width x height screen pixels.
using Painter = std::function<void(std::uintptr_t deviceContext, int width, int height)>;

// A surface the program draws itself. Its text names what it shows, for tools that read the screen.
class PaintBox : public Control {
 public:
  static constexpr Kind kKind = Kind::kPaintBox;
  using Control::text;
  using Control::setText;
  // Set on the user-interface thread; the backend calls it whenever the box is drawn.
  void setPainter(Painter painter) const;
  // What the painter draws has changed: the box is drawn again.
  void redraw() const;
  // The mouse moved over the box, to x, y of the box; and it left the box.
  void onMouseAt(std::function<void(int x, int y)> f) const {
    on(Event::kMouseMoved, [f](const EventArgs& a) { f(a.value, a.y); });
  }
  void onMouseLeft(std::function<void()> f) const { on(Event::kMouseLeft, [f](const EventArgs&) { f(); }); }
};

class Hyperlink : public Control {
 public:
  static constexpr Kind kKind = Kind::kHyperlink;
  using Control::text;
  using Control::setText;
  using Control::tag;
  using Control::setTag;
  using Control::font;
  using Control::setFont;
  using Control::textColour;
  using Control::setTextColour;
  using Control::backColour;
  using Control::setBackColour;
  using Control::hoverColour;
  using Control::setHoverColour;
  using Control::visitedColour;
  using Control::setVisitedColour;
  using Control::address;
  using Control::setAddress;
  using Control::onLeftPressed;
  using Control::onMouseMoved;
};

// A rectangle with an outline.
class Shape : public Control {
 public:
  static constexpr Kind kKind = Kind::kShape;
  using Control::backColour;
  using Control::borderWidth;
  using Control::borderColour;
  using Control::onMouseMoved;
};

// Pages of controls; its items are the page titles.
class PageControl : public Control {
 public:
  static constexpr Kind kKind = Kind::kPageControl;
  using Control::currentPage;
  using Control::setCurrentPage;
  using Control::pageCount;
  using Control::hideHeaders;
  using Control::setHideHeaders;
  using Control::backColour;
  using Control::items;  // the page titles
  using Control::onLeftPressed;
};

class ColourPicker : public Control {
 public:
  static constexpr Kind kKind = Kind::kColourPicker;
  using Control::colour;
  using Control::setColour;
  using Control::offersTransparent;
};

// The system's web browser in a box: setting its address navigates.
class WebBrowser : public Control {
 public:
  static constexpr Kind kKind = Kind::kWebBrowser;
  using Control::address;
  using Control::setAddress;
  using Control::pageTitle;
  using Control::setPageTitle;
};

// Measures text in its font.
class Canvas : public Control {
 public:
  static constexpr Kind kKind = Kind::kCanvas;
  using Control::font;
  using Control::setFont;
};

// An open or save dialog: its filter and the path chosen last.
class FileDialog : public Control {
 public:
  static constexpr Kind kKind = Kind::kFileDialog;
  using Control::filter;
  using Control::chosenPath;
  using Control::setChosenPath;
};

class DropTarget : public Control {
 public:
  static constexpr Kind kKind = Kind::kDropTarget;
};

class BalloonTip : public Control {
 public:
  static constexpr Kind kKind = Kind::kBalloonTip;
};

class Timer : public Control {
 public:
  static constexpr Kind kKind = Kind::kTimer;
  using Control::interval;
  using Control::setInterval;
};

}  // namespace ui
