// Control accessors: each one property through the window's guarded path.
#include "ui/control.h"

#include "ui/fault.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace ui {

// Defines a getter that reads the field through window_->get with a pointer to the ControlProps
// member, and a setter that hands the value, the member pointer and the Prop enumerator to
// window_->set, so the window learns which property changed.
#define UI_PROPERTY(Type, getter, setter, field, prop)                                   \
  Type Control::getter() const { return window_->get(id_, &ControlProps::field); }      \
  void Control::setter(Type v) { window_->set(id_, Prop::prop, &ControlProps::field, v); }

// Same pair, but the setter takes a const reference; used here for Font, Gradient, Pictures and
// ByteSet.
#define UI_PROPERTY_REF(Type, getter, setter, field, prop)                                \
  Type Control::getter() const { return window_->get(id_, &ControlProps::field); }       \
  void Control::setter(const Type& v) { window_->set(id_, Prop::prop, &ControlProps::field, v); }

// Getter only: no setter is generated, so these properties cannot be written through Control.
#define UI_GETTER(Type, getter, field) \
  Type Control::getter() const { return window_->get(id_, &ControlProps::field); }

Kind Control::kind() const { return window_->kind(id_); }
std::string Control::name() const { return window_->name(id_); }
Control Control::parent() const {
  // A negative id from parentOf means there is no parent; the default Control, with a null window,
  // is returned as the invalid handle.
  int p = window_->parentOf(id_);
  return p < 0 ? Control() : Control(window_, p);
}
int Control::page() const { return window_->pageOf(id_); }

UI_PROPERTY(int, left, setLeft, left, kLeft)
UI_PROPERTY(int, top, setTop, top, kTop)
UI_PROPERTY(int, width, setWidth, width, kWidth)
UI_PROPERTY(int, height, setHeight, height, kHeight)
UI_PROPERTY(bool, visible, setVisible, visible, kVisible)
UI_PROPERTY(bool, disabled, setDisabled, disabled, kDisabled)
UI_PROPERTY_REF(Font, font, setFont, font, kFont)
UI_PROPERTY(Colour, textColour, setTextColour, textColour, kTextColour)
UI_PROPERTY(Colour, backColour, setBackColour, backColour, kBackColour)
UI_PROPERTY(Colour, hoverColour, setHoverColour, hoverColour, kHoverColour)
UI_PROPERTY(Colour, visitedColour, setVisitedColour, visitedColour, kVisitedColour)
UI_PROPERTY_REF(Gradient, gradient, setGradient, gradient, kGradient)
UI_GETTER(int, border, border)
UI_PROPERTY(char, passwordMask, setPasswordMask, passwordMask, kPasswordMask)
UI_GETTER(bool, readOnly, readOnly)
UI_GETTER(bool, multiLine, multiLine)
UI_GETTER(bool, digitsOnly, digitsOnly)
UI_GETTER(std::vector<std::string>, items, items)
UI_PROPERTY(int, currentIndex, setCurrentIndex, currentIndex, kCurrentIndex)
UI_PROPERTY(bool, ticked, setTicked, ticked, kTicked)
UI_PROPERTY_REF(Pictures, pictures, setPictures, pictures, kPictures)
UI_PROPERTY(bool, hideHeaders, setHideHeaders, hideHeaders, kHideHeaders)
UI_PROPERTY(Colour, colour, setColour, colour, kColour)
UI_GETTER(bool, offersTransparent, offersTransparent)
UI_PROPERTY(int, interval, setInterval, interval, kInterval)
UI_PROPERTY(int, position, setPosition, position, kPosition)
UI_PROPERTY_REF(ByteSet, backPicture, setBackPicture, backPicture, kBackPicture)
UI_GETTER(std::string, filter, filter)
UI_GETTER(std::string, text, text)
UI_GETTER(std::string, tag, tag)
UI_GETTER(std::string, address, address)
UI_GETTER(std::string, pageTitle, pageTitle)
UI_GETTER(std::string, chosenPath, chosenPath)
UI_GETTER(int, currentPage, currentPage)
UI_GETTER(int, borderWidth, borderWidth)
UI_GETTER(Colour, borderColour, borderColour)
UI_GETTER(bool, movableByBackground, movableByBackground)

#undef UI_PROPERTY
#undef UI_PROPERTY_REF
#undef UI_GETTER

void Control::setText(std::string_view v) {
  // The result of set tells whether the stored text differed; only an edit box whose text really
  // changed raises kTextChanged, after the new text is stored, so a handler reading text() sees
  // it. Writing the same text again raises nothing.
  bool changed = window_->set(id_, Prop::kText, &ControlProps::text, std::string(v));
  if (changed && kind() == Kind::kEditBox) window_->toolkit().raise(*this, Event::kTextChanged);
}

void Control::setTag(std::string_view v) { window_->set(id_, Prop::kTag, &ControlProps::tag, std::string(v)); }

void Control::setItems(std::vector<std::string> v) {
  // The by-value vector is moved into set, so a caller passing a temporary costs no copy of its
  // entries.
  window_->set(id_, Prop::kItems, &ControlProps::items, std::move(v));
}

std::string Control::itemText(int index) const {
  // Copies the whole list, then bounds-checks: with three items, index 2 returns the third, and
  // index 3 or -1 returns an empty string.
  std::vector<std::string> all = items();
  return index >= 0 && index < static_cast<int>(all.size()) ? all[index] : std::string();
}

void Control::setAddress(std::string_view v) {
  // A browser navigates on every assignment, also to the address it already shows.
  std::string value(v);
  // set returns false when the address equals the stored one; only then, and only for a
  // web-browser box, the backend is told directly through propertyChanged.
  if (!window_->set(id_, Prop::kAddress, &ControlProps::address, value) && kind() == Kind::kWebBrowser) {
    window_->toolkit().backend().propertyChanged(*window_, id_, Prop::kAddress);
  }
}

void Control::setPageTitle(std::string_view v) {
  window_->set(id_, Prop::kPageTitle, &ControlProps::pageTitle, std::string(v));
}

void Control::setCurrentPage(int v) {
  // Out-of-range pages are ignored without a fault: with three page titles, 0 to 2 are stored, and
  // 3 or -1 leave the page as it was.
  if (v < 0 || v >= pageCount()) return;
  window_->set(id_, Prop::kCurrentPage, &ControlProps::currentPage, v);
}

int Control::pageCount() const { return static_cast<int>(items().size()); }

void Control::setChosenPath(std::string_view v) {
  window_->set(id_, Prop::kChosenPath, &ControlProps::chosenPath, std::string(v));
}

ControlProps Control::snapshot() const { return window_->snapshot(id_); }

std::string_view kindName(Kind kind) {
  switch (kind) {
    case Kind::kWindow: return "window";
    case Kind::kLabel: return "label";
    case Kind::kTransparentLabel: return "transparent label";
    case Kind::kEditBox: return "edit box";
    case Kind::kComboBox: return "combo box";
    case Kind::kCheckBox: return "check box";
    case Kind::kPictureButton: return "picture button";
    case Kind::kHyperlink: return "hyperlink";
    case Kind::kShape: return "shape";
    case Kind::kPageControl: return "page control";
    case Kind::kColourPicker: return "colour picker";
    case Kind::kWebBrowser: return "web-browser box";
    case Kind::kCanvas: return "canvas";
    case Kind::kFileDialog: return "file dialog";
    case Kind::kDropTarget: return "drop target";
    case Kind::kBalloonTip: return "balloon tip";
    case Kind::kTimer: return "timer";
  }
  // Reached for any Kind value that no case lists; kPaintBox, for one, is named "control".
  return "control";
}

namespace {

// "a label", "an edit box".
std::string withArticle(Kind kind) {
  std::string_view name = kindName(kind);
  // Only the first letter decides the article: "edit box" gets "an", "hyperlink" gets "a". Every
  // name kindName returns is non-empty, so front() has a character to read.
  bool vowel = std::string_view("aeiou").find(name.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(name);
}

}  // namespace

void Control::wrongKind(Kind expected) const {
  // An invalid handle has no window, so name() and kind() cannot be asked; this check must come
  // before the message below.
  if (!valid()) stopOnFault("an empty control handle was used as " + withArticle(expected));
  // Gives, for example, "control X of window W is a label, not an edit box"; the window's name is
  // read as name(0).
  stopOnFault("control " + name() + " of window " + window_->name(0) + " is " + withArticle(kind()) + ", not " +
              withArticle(expected));
}

// The handler is moved into the window through setHandler; the window, not this handle, holds it.
void Control::on(Event event, Handler handler) const { window_->setHandler(id_, event, std::move(handler)); }

}  // namespace ui
