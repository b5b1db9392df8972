// The Win32 backend's life: its window classes and message queue, one native window per control
// made and ended with the model's windows, and work handed to the user-interface thread.
#include "ui/win32/backend_win32.h"

#include <commctrl.h>
#include <ole2.h>

#include "ui/win32_platform.h"

namespace ui::win32ui {
namespace {

// Registers the window classes, builds one native window per model control, ends them together
// with the model's window, and hands work to the user-interface thread through a message-only
// queue window. Each control's native window carries a Binding in its user data, and windowProc
// reads it to pass each message to Win32Backend::handle. The queue window carries the backend
// itself and routes kApplyMessage, kPostMessage and kQuitMessage to handleQueue. createWindow has
// to come before other calls for a window, since native() finds nothing until windows_ holds it.
// Calls from other threads are posted as closures or messages and run on the thread that built the
// backend.
constexpr wchar_t kTopClass[] = L"TervaloWindow";
constexpr wchar_t kControlClass[] = L"TervaloControl";
constexpr wchar_t kQueueClass[] = L"TervaloQueue";

LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The Binding passed as the creation parameter is stored on the first message the window gets.
  // Messages before it go to the default procedure because no binding is found.
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* binding = reinterpret_cast<Binding*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!binding) return DefWindowProcW(hwnd, msg, wParam, lParam);
  return binding->backend->handle(*binding, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK queueProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The queue window's user data is set only after it is created, so its creation messages take
  // the default path.
  auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!backend) return DefWindowProcW(hwnd, msg, wParam, lParam);
  return backend->handleQueue(hwnd, msg, wParam, lParam);
}

// The system class and styles of a control's native window: the standard controls for edit, combo
// and check boxes, our own drawn class for the rest.
struct NativeClass {
  const wchar_t* name = kControlClass;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
};

// Edit-box styles come from the model's flags at creation. Read-only, digits-only and multi-line
// are fixed then, and nothing here changes them later.
NativeClass nativeClassOf(Kind kind, const ControlProps& p) {
  NativeClass c;
  switch (kind) {
    case Kind::kEditBox:
      c.name = L"EDIT";
      c.style |= WS_TABSTOP | ES_AUTOHSCROLL | (p.readOnly ? ES_READONLY : 0) | (p.digitsOnly ? ES_NUMBER : 0) |
                 (p.passwordMask ? ES_PASSWORD : 0) |
                 (p.multiLine ? ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL : 0);
      c.exStyle = WS_EX_CLIENTEDGE;
      break;
    case Kind::kComboBox:
      c.name = L"COMBOBOX";
      c.style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
      break;
    case Kind::kCheckBox:
      c.name = L"BUTTON";
      c.style |= WS_TABSTOP | BS_AUTOCHECKBOX;
      break;
    case Kind::kPageControl:
      c.style |= WS_CLIPCHILDREN;
      break;
    default:
      break;
  }
  return c;
}

}  // namespace

std::string nativeText(Kind kind, const ControlProps& p) {
  if (kind != Kind::kPageControl) return p.text;
  // Outside the page control, the text is the model's own text. A page index out of range gives an
  // empty name, for example -1 or 2 with two items.
  return p.currentPage >= 0 && p.currentPage < static_cast<int>(p.items.size()) ? p.items[p.currentPage] : std::string();
}

Win32Backend::Win32Backend() : uiThread_(GetCurrentThreadId()) {
  // OleInitialize has to run on this thread before any browser host or image decoding, and it is
  // undone in the destructor.
  OleInitialize(nullptr);  // drop targets and the imaging component need COM on this thread
  // The screen's DPI is set before any window is created, so the first sizes are already scaled.
  setScreenDpi(systemDpi());
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  registerClasses();
  // HWND_MESSAGE makes the queue window message-only: it is never shown and exists only to receive
  // posted work on this thread.
  queue_ = CreateWindowExW(0, kQueueClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
  SetWindowLongPtrW(queue_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Backend::~Win32Backend() {
  if (queue_) DestroyWindow(queue_);
  OleUninitialize();
}

void Win32Backend::registerClasses() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = windowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // Both window classes take the program's icon resource 1.
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.lpszClassName = kTopClass;
  RegisterClassExW(&wc);
  wc.lpszClassName = kControlClass;
  // Drawings span the whole control (gradients, centred texts): a new size redraws all of it, not
  // only the strip it gained.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  // The drawn control class shares windowProc with top windows. Only its redraw and double-click
  // styles differ.
  RegisterClassExW(&wc);
  WNDCLASSEXW qc{};
  qc.cbSize = sizeof qc;
  qc.lpfnWndProc = queueProc;
  qc.hInstance = instance;
  qc.lpszClassName = kQueueClass;
  RegisterClassExW(&qc);
}

Native* Win32Backend::native(Window& window, int id) {
  auto found = windows_.find(&window);
  // The null result covers a window that is unknown or destroyed and an id outside its controls,
  // so callers test it before use.
  if (found == windows_.end() || id < 0 || id >= static_cast<int>(found->second.controls.size())) return nullptr;
  return &found->second.controls[id];
}

HWND Win32Backend::parentHwnd(Window& window, int id) {
  int parent = window.parentOf(id);
  // A control without a parent lives directly on the top window, entry 0.
  Native* n = native(window, parent < 0 ? 0 : parent);
  return n ? n->hwnd : nullptr;
}

void Win32Backend::createWindow(Window& window) {
  WindowNatives& natives = windows_[&window];
  natives.controls.resize(window.controlCount());
  ControlProps p = window.snapshot(0);
  // Bindings are kept in a deque of unique pointers, so each native window's user-data pointer
  // stays valid as more are added.
  bindings_.push_back(std::make_unique<Binding>(Binding{this, &window, 0}));
  HWND owner = nullptr;
  if (window.owner()) {
    if (Native* o = native(*window.owner(), 0)) owner = o->hwnd;
  }
  // Borderless: no caption, no system menu; shown in the task bar.
  DWORD style = WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX;
  // An owned window is a tool window and stays out of the task bar. A free window is forced into
  // it.
  DWORD exStyle = owner ? WS_EX_TOOLWINDOW : WS_EX_APPWINDOW;
  HWND hwnd = CreateWindowExW(exStyle, kTopClass, wide(p.text).c_str(), style, scaled(p.left), scaled(p.top),
                              scaled(p.width), scaled(p.height), owner, nullptr, GetModuleHandleW(nullptr),
                              bindings_.back().get());
  natives.controls[0].hwnd = hwnd;
  updateBackPicture(window);
  // Controls are created in id order. A control whose parent has no handle yet gets none, which
  // needs parents to have lower ids than their children.
  for (int id = 1; id < window.controlCount(); ++id) createNative(window, id);
  // New children start at the bottom of their siblings; restack them as the model orders them.
  for (int id : window.zOrder()) {
    if (id != 0 && natives.controls[id].hwnd) {
      SetWindowPos(natives.controls[id].hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  if (p.position == kPositionCentre) centre(window);
}

void Win32Backend::createNative(Window& window, int id) {
  Kind kind = window.kind(id);
  // Invisible kinds get no native window, and their entry keeps a null handle.
  if (isInvisibleKind(kind)) return;
  HWND parent = parentHwnd(window, id);
  if (!parent) return;
  ControlProps p = window.snapshot(id);
  bindings_.push_back(std::make_unique<Binding>(Binding{this, &window, id}));
  Binding* binding = bindings_.back().get();
  const NativeClass c = nativeClassOf(kind, p);
  int height = kind == Kind::kComboBox ? p.height + kComboListHeight : p.height;
  HWND hwnd = CreateWindowExW(c.exStyle, c.name, wide(nativeText(kind, p)).c_str(), c.style, scaled(p.left),
                              scaled(p.top), scaled(p.width), scaled(height), parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstChildId + id)),
                              GetModuleHandleW(nullptr), binding);
  if (!hwnd) return;
  // The standard control classes do not go through windowProc, so their binding is stored here.
  // The drawn class already stored it on WM_NCCREATE.
  if (c.name != kControlClass) SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(binding));
  windows_[&window].controls[id].hwnd = hwnd;
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(p.font)), FALSE);
  setUpStandardControl(hwnd, kind, p);
  // Enabled from the model's flag after creation, since the class styles above do not carry it.
  EnableWindow(hwnd, !p.disabled);
  updatePictures(window, id);
  if (kind == Kind::kWebBrowser) createBrowser(window, id, p.address);
  // Placing again applies the page header offset, which the creation rectangle left out.
  // Visibility is also settled only after that.
  place(window, id);
  updateVisibility(window, id);
}

// The first state of a standard control, set from the model: none of its notifications is input.
void Win32Backend::setUpStandardControl(HWND hwnd, Kind kind, const ControlProps& p) {
  // The items, selection and tick are set with applying_ raised, so the notifications they cause
  // are not raised as user events.
  applying_ = true;
  if (kind == Kind::kEditBox && p.passwordMask) SendMessageW(hwnd, EM_SETPASSWORDCHAR, WPARAM(p.passwordMask), 0);
  if (kind == Kind::kComboBox) {
    for (const std::string& item : p.items) SendMessageW(hwnd, CB_ADDSTRING, 0, LPARAM(wide(item).c_str()));
    SendMessageW(hwnd, CB_SETCURSEL, WPARAM(p.currentIndex), 0);
  }
  if (kind == Kind::kCheckBox) SendMessageW(hwnd, BM_SETCHECK, p.ticked ? BST_CHECKED : BST_UNCHECKED, 0);
  applying_ = false;
}

void Win32Backend::createBrowser(Window& window, int id, const std::string& address) {
  Native* n = native(window, id);
  BrowserEvents events;
  // The callbacks hold the window by reference. destroyWindow resets the browser before its window
  // goes, so none outlives it.
  events.progress = [&window, id](int percent) {
    window.toolkit().raise(Control(&window, id), Event::kProgress, EventArgs{percent, {}});
  };
  events.titleChanged = [&window, id](const std::string& title) {
    window.setFromNative(id, &ControlProps::pageTitle, title);
  };
  events.pageLoaded = [&window, id] { window.toolkit().raise(Control(&window, id), Event::kPageLoaded); };
  n->browser = createBrowserHost(n->hwnd, std::move(events));
  // Boxes created with an address load it at once.
  if (n->browser && !address.empty()) n->browser->navigate(address);
}

void Win32Backend::showWindow(Window& window) {
  Native* n = native(window, 0);
  if (!n) return;
  ControlProps p = window.snapshot(0);
  // A window the model keeps hidden is not shown here, and applyVisible shows it later.
  if (!p.visible) return;
  ShowWindow(n->hwnd, p.position == kPositionMinimised ? SW_SHOWMINIMIZED
                      : p.position == kPositionMaximised ? SW_SHOWMAXIMIZED
                                                         : SW_SHOW);
  UpdateWindow(n->hwnd);
}

void Win32Backend::destroyWindow(Window& window) {
  auto found = windows_.find(&window);
  if (found == windows_.end()) return;
  // Browsers are released before DestroyWindow, which ends their panels along with the top window.
  for (Native& n : found->second.controls) n.browser.reset();  // before the panels they live in go
  if (HWND hwnd = found->second.controls.empty() ? nullptr : found->second.controls[0].hwnd) DestroyWindow(hwnd);
  windows_.erase(found);
  std::lock_guard lock(mutex_);
  // Changes still queued for this window are dropped under the lock, so applyPending never reaches
  // the ended window.
  std::erase_if(pending_, [&](const Pending& p) { return p.window == &window; });
}

void Win32Backend::controlAdded(Window& window, int id) {
  if (!onUiThread()) {
    post([this, &window, id] { controlAdded(window, id); });
    return;
  }
  auto found = windows_.find(&window);
  if (found == windows_.end()) return;
  // The controls vector grows to the model's count before the new entry is filled.
  found->second.controls.resize(window.controlCount());
  createNative(window, id);
  zOrderChanged(window, id);
}

void Win32Backend::zOrderChanged(Window& window, int id) {
  if (!onUiThread()) {
    post([this, &window, id] { zOrderChanged(window, id); });
    return;
  }
  Native* n = native(window, id);
  if (!n || !n->hwnd) return;
  // Place it just above the sibling below it in the model's order (or at the bottom).
  std::vector<int> siblings = window.childrenOf(window.parentOf(id));
  HWND below = nullptr;
  for (int s : siblings) {
    if (s == id) break;
    if (Native* sn = native(window, s); sn && sn->hwnd) below = sn->hwnd;
  }
  HWND insertAfter = HWND_BOTTOM;
  if (below) {
    // Inserting after the window just above below puts this one directly over below. If below is
    // topmost, this one goes to the top. If the window above below is already this one, nothing
    // needs to move. For example, with siblings 3, 5 and 7, control 7 goes just above control 5.
    HWND above = GetWindow(below, GW_HWNDPREV);
    insertAfter = above ? above : HWND_TOP;
    if (above == n->hwnd) return;
  }
  SetWindowPos(n->hwnd, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Backend::setFocus(Window& window, int id) {
  if (!onUiThread()) {
    post([this, &window, id] { setFocus(window, id); });
    return;
  }
  if (Native* n = native(window, id); n && n->hwnd) SetFocus(n->hwnd);
}

// Standard controls take the system's visual style through the manifest; the scheme follows it.
void Win32Backend::setXpLook(int) {}

void Win32Backend::sendMessage(Window& window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  // From a worker it is handed over, never sent across: the user-interface thread may be waiting
  // for that worker to end.
  if (!onUiThread()) {
    post([this, &window, message, wParam, lParam] { sendMessage(window, message, wParam, lParam); });
    return;
  }
  Native* n = native(window, 0);
  if (!n) return;
  if (message == WM_NCLBUTTONDOWN) ReleaseCapture();  // the system's move loop needs the mouse
  SendMessageW(n->hwnd, message, wParam, lParam);
}

std::uintptr_t Win32Backend::nativeHandle(Window& window) {
  Native* n = native(window, 0);
  return n ? reinterpret_cast<std::uintptr_t>(n->hwnd) : 0;
}

void Win32Backend::post(std::function<void()> f) {
  bool first;
  {
    std::lock_guard lock(mutex_);
    // Like propertyChanged, only the first closure of a batch posts kPostMessage.
    first = posted_.empty();
    posted_.push_back(std::move(f));
  }
  if (first) PostMessageW(queue_, kPostMessage, 0, 0);
}

int Win32Backend::runLoop() {
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT and -1 on error, and either ends the loop. The exit code
  // then comes from the quit message's wParam.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

void Win32Backend::quit(int exitCode) {
  if (!onUiThread()) {
    // PostQuitMessage only reaches the calling thread's queue, so a worker asks the queue window
    // to call it on the user-interface thread.
    PostMessageW(queue_, kQuitMessage, WPARAM(exitCode), 0);
    return;
  }
  PostQuitMessage(exitCode);
}

void Win32Backend::runPosted() {
  std::deque<std::function<void()>> work;
  {
    std::lock_guard lock(mutex_);
    // Closures run outside the lock, so they may post more work. That work goes into a fresh batch
    // with its own message.
    work.swap(posted_);
  }
  for (auto& f : work) f();
}

LRESULT Win32Backend::handleQueue(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kApplyMessage:
      applyPending();
      return 0;
    case kPostMessage:
      runPosted();
      return 0;
    case kQuitMessage:
      PostQuitMessage(static_cast<int>(wParam));
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace ui::win32ui

namespace ui {

std::unique_ptr<Backend> makeWin32Backend() { return std::make_unique<win32ui::Win32Backend>(); }

}  // namespace ui
