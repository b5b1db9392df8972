// The headless backend, the scripted desktop and person-like input for tests.
#include "ui/headless.h"

#include <string>

#include "ui/colour_menu.h"
#include "ui/dropped_files.h"

namespace ui {

// Appends under mutex_, so entries from several threads form one log in the order they took the
// lock.
void HeadlessBackend::record(std::string entry) {
  std::lock_guard lock(mutex_);
  log_.push_back(std::move(entry));
}

// Logs the window's caption, read through its own control.
void HeadlessBackend::createWindow(Window& window) { record("create " + window.self().text()); }
void HeadlessBackend::showWindow(Window& window) {
  // A window that is not visible leaves no show entry.
  if (window.self().visible()) record("show " + window.self().text());
}
void HeadlessBackend::destroyWindow(Window&) { record("destroy"); }
void HeadlessBackend::zOrderChanged(Window& window, int id) { record("zorder " + window.name(id)); }
void HeadlessBackend::setFocus(Window& window, int id) { record("focus " + window.name(id)); }
void HeadlessBackend::setXpLook(int scheme) { record("xplook " + std::to_string(scheme)); }

// The message and both parameters are logged as decimal numbers.
void HeadlessBackend::sendMessage(Window&, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  record("message " + std::to_string(message) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
}

// The handle is the Window object's address, so each live window gets a distinct value.
std::uintptr_t HeadlessBackend::nativeHandle(Window& window) { return reinterpret_cast<std::uintptr_t>(&window); }

void HeadlessBackend::post(std::function<void()> f) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(f));
  }
  // Notified after the lock is released, so a woken runLoop can take the lock at once.
  wake_.notify_all();
}

// Runs posted work on the calling thread until the queue is empty; each function runs outside the
// lock, so one that posts more work has it run before this returns.
void HeadlessBackend::runPosted() {
  for (;;) {
    std::function<void()> f;
    {
      std::lock_guard lock(mutex_);
      if (posted_.empty()) return;
      f = std::move(posted_.front());
      posted_.pop_front();
    }
    f();
  }
}

int HeadlessBackend::runLoop() {
  for (;;) {
    std::function<void()> f;
    {
      std::unique_lock lock(mutex_);
      // Wakes on new work or a quit; work still queued runs before the exit code is returned, so
      // runLoop ends only once the queue is empty and quit was called.
      wake_.wait(lock, [&] { return !posted_.empty() || exitCode_; });
      if (posted_.empty()) return *exitCode_;
      f = std::move(posted_.front());
      posted_.pop_front();
    }
    f();
  }
}

void HeadlessBackend::quit(int exitCode) {
  {
    std::lock_guard lock(mutex_);
    // The first exit code wins; a later quit is still logged. The entry is pushed here directly
    // because mutex_ is already held.
    if (!exitCode_) exitCode_ = exitCode;
    log_.push_back("quit " + std::to_string(exitCode));
  }
  wake_.notify_all();
}

std::vector<std::string> HeadlessBackend::log() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so a test can inspect it while other threads go on recording.
  return log_;
}

std::optional<int> HeadlessBackend::exitCode() const {
  std::lock_guard lock(mutex_);
  return exitCode_;
}

void ScriptedDesktop::answerMessageBox(int result) {
  std::lock_guard lock(mutex_);
  // Queued answers are consumed first in, first out, one per messageBox call.
  messageAnswers_.push_back(result);
}

void ScriptedDesktop::answerFileDialog(std::optional<std::string> path) {
  std::lock_guard lock(mutex_);
  fileAnswers_.push_back(std::move(path));
}

void ScriptedDesktop::answerColour(std::optional<Colour> colour) {
  std::lock_guard lock(mutex_);
  colourAnswers_.push_back(colour);
}

void ScriptedDesktop::setShellOpenSucceeds(bool v) {
  std::lock_guard lock(mutex_);
  shellOpenSucceeds_ = v;
}

void ScriptedDesktop::setDropTargetSucceeds(bool v) {
  std::lock_guard lock(mutex_);
  dropTargetSucceeds_ = v;
}

void ScriptedDesktop::setTextWidthPerByte(int pixels) {
  std::lock_guard lock(mutex_);
  widthPerByte_ = pixels;
}

void ScriptedDesktop::onMessageBox(std::function<void(const MessageBoxCall&)> f) {
  std::lock_guard lock(mutex_);
  onMessageBox_ = std::move(f);
}

// Records the call and takes the next queued answer, or kResultOk when none is queued; the
// onMessageBox hook runs only after the lock is released, so the hook may call into this desktop
// again.
int ScriptedDesktop::messageBox(std::string_view text, std::string_view caption, int flags) {
  MessageBoxCall call{std::string(text), std::string(caption), flags};
  std::function<void(const MessageBoxCall&)> look;
  int answer = kResultOk;
  {
    std::lock_guard lock(mutex_);
    messageBoxes_.push_back(call);
    look = onMessageBox_;
    if (!messageAnswers_.empty()) {
      answer = messageAnswers_.front();
      messageAnswers_.pop_front();
    }
  }
  if (look) look(call);
  return answer;
}

bool ScriptedDesktop::fileDialog(const FileDialogRequest& request, std::string& path) {
  std::lock_guard lock(mutex_);
  fileDialogs_.push_back(request);
  // No queued answer and a queued nullopt both act as a cancel: false, with path left untouched.
  if (fileAnswers_.empty()) return false;
  std::optional<std::string> answer = std::move(fileAnswers_.front());
  fileAnswers_.pop_front();
  if (!answer) return false;
  path = *answer;
  return true;
}

// The initial colour is ignored; answers follow the same rules as the file dialog.
bool ScriptedDesktop::chooseColour(Colour, Colour& chosen) {
  std::lock_guard lock(mutex_);
  if (colourAnswers_.empty()) return false;
  std::optional<Colour> answer = colourAnswers_.front();
  colourAnswers_.pop_front();
  if (!answer) return false;
  chosen = *answer;
  return true;
}

void ScriptedDesktop::showBalloonTip(std::string_view text, int screenX, int screenY) {
  std::lock_guard lock(mutex_);
  balloons_.push_back(BalloonCall{std::string(text), screenX, screenY});
}

void ScriptedDesktop::answerTextWidth(std::string text, int pixels) {
  std::lock_guard lock(mutex_);
  textWidthAnswers_[std::move(text)] = pixels;
}

int ScriptedDesktop::textWidth(const Font& font, std::string_view text) {
  std::lock_guard lock(mutex_);
  textWidths_.push_back(TextWidthCall{font, std::string(text)});
  auto answer = textWidthAnswers_.find(std::string(text));
  // An exact answer set for this text overrides the formula below.
  if (answer != textWidthAnswers_.end()) return answer->second;
  // Otherwise width grows with bytes, not characters, scaled by font height against 12: 5 bytes at
  // 2 pixels per byte in a 24-high font give 5 * 2 * 24 / 12 = 20, the division truncating.
  return static_cast<int>(text.size()) * widthPerByte_ * font.height / 12;
}

// The fallback flag is ignored; the result is whatever setShellOpenSucceeds last set.
bool ScriptedDesktop::shellOpen(const std::string& address, bool) {
  std::lock_guard lock(mutex_);
  shellOpens_.push_back(address);
  return shellOpenSucceeds_;
}

bool ScriptedDesktop::startProcess(const std::string& commandLine) {
  std::lock_guard lock(mutex_);
  processes_.push_back(commandLine);
  return true;
}

bool ScriptedDesktop::showInFolder(const std::string& path) {
  std::lock_guard lock(mutex_);
  foldersShown_.push_back(path);
  return true;
}

bool ScriptedDesktop::startProgram(const std::string& path) {
  std::lock_guard lock(mutex_);
  programsStarted_.push_back(path);
  return true;
}

bool ScriptedDesktop::registerDropTarget(std::uintptr_t windowHandle, std::function<void(const std::string&)> gotFiles) {
  std::lock_guard lock(mutex_);
  // The handle is recorded even when registration is set to fail; the callback is replaced only on
  // success, so a failed call keeps any earlier one.
  dropTargets_.push_back(windowHandle);
  if (!dropTargetSucceeds_) return false;
  dropCallback_ = std::move(gotFiles);
  return true;
}

void ScriptedDesktop::setTaskbarProgress(std::uintptr_t, TaskbarState state, int done, int total) {
  std::lock_guard lock(mutex_);
  taskbarCalls_.push_back({state, done, total});
}

// Copies the callback under the lock and calls it outside, so the window's handler may use this
// desktop.
bool ScriptedDesktop::drop(const std::vector<std::string>& paths) {
  std::function<void(const std::string&)> callback;
  {
    std::lock_guard lock(mutex_);
    callback = dropCallback_;
  }
  // The system's drop target hands on nothing when no file came with the drop.
  if (!callback || paths.empty()) return false;
  callback(droppedFilesText(paths));
  return true;
}

// Each generated getter returns a copy of its record taken under mutex_.
#define UI_RECORDS(Type, getter, member) \
  Type ScriptedDesktop::getter() const { \
    std::lock_guard lock(mutex_);        \
    return member;                       \
  }
UI_RECORDS(std::vector<ScriptedDesktop::MessageBoxCall>, messageBoxes, messageBoxes_)
UI_RECORDS(std::vector<FileDialogRequest>, fileDialogs, fileDialogs_)
UI_RECORDS(std::vector<ScriptedDesktop::BalloonCall>, balloonTips, balloons_)
UI_RECORDS(std::vector<std::string>, shellOpens, shellOpens_)
UI_RECORDS(std::vector<ScriptedDesktop::TextWidthCall>, textWidths, textWidths_)
UI_RECORDS(std::vector<std::string>, processes, processes_)
UI_RECORDS(std::vector<std::string>, foldersShown, foldersShown_)
UI_RECORDS(std::vector<std::string>, programsStarted, programsStarted_)
UI_RECORDS(std::vector<std::uintptr_t>, dropTargets, dropTargets_)
UI_RECORDS(std::vector<ScriptedDesktop::TaskbarCall>, taskbarCalls, taskbarCalls_)
#undef UI_RECORDS

namespace input {
namespace {

// Shown on screen: visible and enabled itself, and every parent too, on its page's current page.
bool reachable(Control control) {
  // Walks from the control up through its parents until parent() returns the invalid handle, so
  // every ancestor is checked.
  for (Control c = control; c.valid(); c = c.parent()) {
    if (!c.visible() || c.disabled()) return false;
    Control parent = c.parent();
    // A child of a page control with a page of 0 or more is hidden while another page is current:
    // on page 1 while page 0 shows, it is unreachable.
    if (parent.valid() && parent.kind() == Kind::kPageControl && c.page() >= 0 &&
        parent.as<PageControl>().currentPage() != c.page()) {
      return false;
    }
  }
  return true;
}

bool raiseInput(Control control, Event event, EventArgs args = {}) {
  if (!reachable(control)) return false;
  control.window().toolkit().raise(control, event, std::move(args));
  return true;
}

}  // namespace

bool click(Control control) {
  if (!reachable(control)) return false;
  Toolkit& toolkit = control.window().toolkit();
  // The box is toggled before kClicked is raised, so a click handler reads the new state.
  if (control.kind() == Kind::kCheckBox) {
    CheckBox box = control.as<CheckBox>();
    box.setTicked(!box.ticked());
  }
  // A hyperlink gets kLeftPressed and then its link opened, and no kClicked.
  if (control.kind() == Kind::kHyperlink) {
    toolkit.raise(control, Event::kLeftPressed);
    toolkit.openLink(control.as<Hyperlink>());
    return true;
  }
  toolkit.raise(control, Event::kClicked);
  return true;
}

bool press(Control control) {
  if (!raiseInput(control, Event::kLeftPressed)) return false;
  // After the press, a hyperlink opens its link, as click does.
  if (control.kind() == Kind::kHyperlink) control.window().toolkit().openLink(control.as<Hyperlink>());
  return true;
}

bool moveMouse(Control control, int x, int y) {
  // x travels as the event's value and y in its y field, with empty text.
  return raiseInput(control, Event::kMouseMoved, EventArgs{x, {}, y});
}

bool leaveMouse(Control control) { return raiseInput(control, Event::kMouseLeft); }

bool type(EditBox editBox, std::string_view text) {
  // A read-only box refuses typing; setText raises kTextChanged only when the text differs, and no
  // focus events are raised.
  if (!reachable(editBox) || editBox.readOnly()) return false;
  editBox.setText(text);
  return true;
}

bool focusIn(EditBox editBox) { return raiseInput(editBox, Event::kGotFocus); }

bool focusOut(EditBox editBox) { return raiseInput(editBox, Event::kLostFocus); }

bool choose(ComboBox comboBox, int index) {
  // The index must lie within the items: with four items, 0 to 3. It is stored before
  // kItemSelected is raised, so the handler sees it.
  if (!reachable(comboBox) || index < 0 || index >= static_cast<int>(comboBox.items().size())) return false;
  comboBox.setCurrentIndex(index);
  return raiseInput(comboBox, Event::kItemSelected);
}

bool choosePage(PageControl pages, int page) {
  // With hidden headers there is no page header to choose, so it fails; a successful choice raises
  // no event.
  if (!reachable(pages) || pages.hideHeaders() || page < 0 || page >= pages.pageCount()) return false;
  pages.setCurrentPage(page);
  return true;
}

namespace {

// Takes the first entry in menu order that wanted accepts, from a menu built with
// offersTransparent; no match returns false.
bool chooseEntry(ColourPicker picker, bool (*wanted)(const ColourMenuEntry&, Colour), Colour colour) {
  if (!reachable(picker)) return false;
  for (const ColourMenuEntry& entry : colourMenuEntries(picker.offersTransparent())) {
    if (!wanted(entry, colour)) continue;
    chooseColourEntry(picker, entry);
    return true;
  }
  return false;
}

}  // namespace

bool chooseSwatch(ColourPicker picker, Colour colour) {
  return chooseEntry(
      picker, [](const ColourMenuEntry& e, Colour c) { return e.type == ColourMenuEntry::Type::kSwatch && e.colour == c; },
      colour);
}

bool chooseOtherColour(ColourPicker picker) {
  // The colour argument is not read by this test, so 0 is passed.
  return chooseEntry(
      picker, [](const ColourMenuEntry& e, Colour) { return e.type == ColourMenuEntry::Type::kMoreColours; }, 0);
}

bool chooseTransparent(ColourPicker picker) {
  return chooseEntry(
      picker, [](const ColourMenuEntry& e, Colour) { return e.type == ColourMenuEntry::Type::kTransparent; }, 0);
}

bool tick(CheckBox checkBox) { return click(checkBox); }

// A timer with an interval of 0 or less does not tick; unlike the other input here, reachability
// is not checked.
bool timerTick(Timer timer) {
  if (timer.interval() <= 0) return false;
  timer.window().toolkit().raise(timer, Event::kTick);
  return true;
}

}  // namespace input

}  // namespace ui
