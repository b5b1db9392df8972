// The window model: controls built from a template, kept in z-order behind one lock.
#include "ui/window.h"

#include <algorithm>
#include <charconv>

#include "ui/fault.h"
#include "ui/toolkit.h"

namespace ui {

// Entry 0 is the window itself, with parent -1 and page -1. Each control's parent is looked up by
// name among the entries already added, so a parent must come before its child in the template; no
// parent name means 0, the window. For controls A and B (in A), the entries are 0 window, 1 A and
// 2 B with parent 1, and the z-order is {0,1,2}.
Window::Window(Toolkit& toolkit, const WindowTemplate& tmpl, Window* owner) : toolkit_(toolkit), owner_(owner) {
  entries_.push_back(Entry{Kind::kWindow, tmpl.window.name, -1, -1, false, tmpl.window.props, {}, {}});
  zOrder_.push_back(0);
  for (const ControlSpec& spec : tmpl.controls) {
    int parent = 0;
    if (!spec.parent.empty()) {
      // The first entry with that name wins, so a parent name given twice resolves to the earlier
      // control.
      auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == spec.parent; });
      if (found == entries_.end()) {
        stopOnFault("control " + spec.name + " of window " + tmpl.window.name + " names the parent " + spec.parent +
                    ", which does not come before it");
      }
      parent = static_cast<int>(found - entries_.begin());
    }
    entries_.push_back(Entry{spec.kind, spec.name, parent, spec.page, spec.saveDialog, spec.props, {}, {}});
    zOrder_.push_back(static_cast<int>(entries_.size()) - 1);
  }
}

void Window::missingControl(std::string_view name) const {
  stopOnFault("window " + this->name(0) + " has no control named " + std::string(name));
}

// A linear scan by id that returns the first match; entry 0 takes part, so the window's own name
// finds the window.
std::optional<Control> Window::lookUp(std::string_view name) {
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) return Control(this, static_cast<int>(i));
  }
  return std::nullopt;
}

// Controls are walked bottom to top, so the lowest match wins. The tag must be integer text as a
// whole: "12" and "-3" match, while "12a", " 12" and an empty tag never do.
std::optional<Control> Window::findByTag(int tag) {
  std::lock_guard lock(mutex_);
  for (int id : zOrder_) {
    const std::string& text = entries_[id].props.tag;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty() && value == tag) {
      return Control(this, id);
    }
  }
  return std::nullopt;
}

int Window::controlCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(entries_.size());
}

std::vector<int> Window::zOrder() const {
  std::lock_guard lock(mutex_);
  return zOrder_;
}

std::vector<int> Window::childrenOf(int parent) const {
  std::lock_guard lock(mutex_);
  std::vector<int> out;
  for (int id : zOrder_) {
    if (entries_[id].parent == parent) out.push_back(id);
  }
  return out;
}

ControlProps Window::snapshot(int id) const {
  std::lock_guard lock(mutex_);
  return entries_[id].props;
}

Kind Window::kind(int id) const {
  std::lock_guard lock(mutex_);
  return entries_[id].kind;
}

std::string Window::name(int id) const {
  std::lock_guard lock(mutex_);
  return entries_[id].name;
}

int Window::parentOf(int id) const {
  std::lock_guard lock(mutex_);
  return entries_[id].parent;
}

int Window::pageOf(int id) const {
  std::lock_guard lock(mutex_);
  return entries_[id].page;
}

bool Window::saveDialog(int id) const {
  std::lock_guard lock(mutex_);
  return entries_[id].saveDialog;
}

void Window::setHandler(int id, Event event, Handler handler) {
  std::lock_guard lock(mutex_);
  entries_[id].handlers[static_cast<std::size_t>(event)] = std::move(handler);
}

Handler Window::handler(int id, Event event) const {
  std::lock_guard lock(mutex_);
  return entries_[id].handlers[static_cast<std::size_t>(event)];
}

void Window::setPainter(int id, Painter painter) {
  std::lock_guard lock(mutex_);
  entries_[id].painter = std::move(painter);
}

Painter Window::painter(int id) const {
  std::lock_guard lock(mutex_);
  return entries_[id].painter;
}

// The copy keeps the handlers and painter and gets the next free id. It goes straight after the
// original in z-order: copying 1 in {0,1,2} gives id 3 and {0,1,3,2}.
int Window::copyControl(int id) {
  int copy;
  {
    std::lock_guard lock(mutex_);
    Entry entry = entries_[id];
    entry.props.visible = false;
    entries_.push_back(std::move(entry));
    copy = static_cast<int>(entries_.size()) - 1;
    auto at = std::find(zOrder_.begin(), zOrder_.end(), id);
    zOrder_.insert(at == zOrder_.end() ? at : at + 1, copy);
  }
  // The backend is told after the lock is released, so it can read the window back without
  // blocking on the same mutex.
  toolkit_.backend().controlAdded(*this, copy);
  return copy;
}

// The window (id 0) never moves. kZBottom puts the control just after it, and any other value
// sends it to the end: moving 2 to the bottom in {0,1,3,2} gives {0,2,1,3}.
void Window::moveInZOrder(int id, int how) {
  {
    std::lock_guard lock(mutex_);
    auto at = std::find(zOrder_.begin(), zOrder_.end(), id);
    if (at == zOrder_.end() || id == 0) return;
    zOrder_.erase(at);
    if (how == kZBottom) {
      zOrder_.insert(zOrder_.begin() + 1, id);  // the window itself stays first
    } else {
      zOrder_.push_back(id);
    }
  }
  toolkit_.backend().zOrderChanged(*this, id);
}

// No lock is taken here; set calls this only after releasing its own.
void Window::changed(int id, Prop prop) { toolkit_.backend().propertyChanged(*this, id, prop); }

}  // namespace ui
