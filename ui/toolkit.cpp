// The toolkit's operations over the model, the backend and the desktop services.
#include "ui/toolkit.h"

#include <utility>

namespace ui {

// Destroys the natives newest first. After run() has cleared the list, this has nothing left to
// destroy.
Toolkit::~Toolkit() {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) backend_.destroyWindow(**it);
}

// The deque of unique pointers keeps each Window at a fixed address while more are loaded. bind
// runs before the natives exist, so the created handler it installs is in place when kCreated is
// raised, and the window is shown only after that handler has run.
Window& Toolkit::loadWindow(const WindowTemplate& tmpl, Window* owner, const std::function<void(Window&)>& bind) {
  windows_.push_back(std::make_unique<Window>(*this, tmpl, owner));
  Window& window = *windows_.back();
  if (bind) bind(window);
  backend_.createWindow(window);
  raise(window.self(), Event::kCreated);
  backend_.showWindow(window);
  return window;
}

void Toolkit::raise(Control control, Event event, EventArgs args) {
  // From another thread the call is posted with its own copy of args and runs again here once the
  // user-interface thread takes posted work.
  if (!backend_.onUiThread()) {
    backend_.post([this, control, event, args = std::move(args)] { raise(control, event, args); });
    return;
  }
  Handler handler = control.window().handler(control.id(), event);
  if (!handler) return;
  // sources_ is a stack, so during nested raises eventSource() gives the innermost control. A
  // control without a handler is never pushed.
  sources_.push_back(control);
  handler(args);
  sources_.pop_back();
}

Control Toolkit::eventSource() const { return sources_.empty() ? Control() : sources_.back(); }

void Toolkit::setZOrder(Control control, int how) {
  // Ignored rather than passed on, so only kZTop, kZBottom and kZTopmost reach the window's
  // z-order.
  if (how == kZNotTopmost) return;  // children have no topmost band to leave
  control.window().moveInZOrder(control.id(), how);
}

void Toolkit::setFocus(Control control) { backend_.setFocus(control.window(), control.id()); }

void Toolkit::setXpLook(int scheme) { backend_.setXpLook(scheme); }

void Toolkit::sendMessage(Window& window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  backend_.sendMessage(window, message, wParam, lParam);
}

int Toolkit::textWidth(Canvas canvas, std::string_view text) { return desktop_.textWidth(canvas.font(), text); }

bool Toolkit::runFileDialog(FileDialog dialog) {
  FileDialogRequest request;
  request.save = dialog.window().saveDialog(dialog.id());
  request.filter = dialog.filter();
  // The previous choice seeds the dialog; on cancel the chosen path stays as it was.
  request.initialPath = dialog.chosenPath();
  request.owner = backend_.nativeHandle(dialog.window());
  std::string path;
  if (!desktop_.fileDialog(request, path)) return false;
  dialog.setChosenPath(path);
  return true;
}

bool Toolkit::registerDropTarget(DropTarget dropTarget, Window& window) {
  return desktop_.registerDropTarget(backend_.nativeHandle(window), [this, dropTarget](const std::string& paths) {
    // The dropped paths arrive as the second field of the event's arguments.
    raise(dropTarget, Event::kGotFiles, EventArgs{0, paths});
  });
}

void Toolkit::showBalloonTip(BalloonTip, std::string_view text, int screenX, int screenY) {
  desktop_.showBalloonTip(text, screenX, screenY);
}

void Toolkit::setTaskbarProgress(Window& window, TaskbarState state, int done, int total) {
  // The taskbar's interface belongs to the user-interface thread's apartment.
  backend_.post([this, &window, state, done, total] {
    desktop_.setTaskbarProgress(backend_.nativeHandle(window), state, done, total);
  });
}

int Toolkit::messageBox(std::string_view text, std::string_view caption, int flags) {
  return desktop_.messageBox(text, caption.empty() ? kDefaultCaption : caption, flags);
}

void Toolkit::openLink(Hyperlink link) {
  std::string address = link.address();
  if (address.empty()) return;
  // The visited colour is set only when the shell reports success.
  if (desktop_.shellOpen(address, true)) link.setTextColour(link.visitedColour());
}

void Toolkit::setExitCleanup(std::function<void()> cleanup) { cleanup_ = std::move(cleanup); }

int Toolkit::run() {
  int code = backend_.runLoop();
  // Cleared so that the destructor does not destroy these windows a second time. Exchanging the
  // clean-up with null means a later run() will not call it again.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) backend_.destroyWindow(**it);
  windows_.clear();
  if (cleanup_) std::exchange(cleanup_, nullptr)();
  return code;
}

void Toolkit::exit(int exitCode) { backend_.quit(exitCode); }

}  // namespace ui
