// The Win32 backend's mirror of the model: each property change set on the native window on the
// user-interface thread (queued there from other threads), places at the screen's DPI, and painting.
#include "ui/win32/backend_win32.h"

namespace ui::win32ui {

// Keeps each control's native window in step with the model. On the user-interface thread a
// property change is applied at once. Other threads queue it in pending_ and post one
// kApplyMessage, and the queue window then calls applyPending on that thread. apply hands each
// property to a helper that sets the native state while applying_ is raised, so the controls' own
// notifications are not read as input. Model coordinates go out through scaled() and come back
// through unscaled(). paint draws the window's background, a paint box through its program's
// painter, or any other control through paintControl.
void Win32Backend::propertyChanged(Window& window, int id, Prop prop) {
  if (onUiThread()) {
    apply(window, id, prop);
    return;
  }
  // Only the change that finds the queue empty posts the message. Later changes join the same
  // batch until applyPending takes it, so a burst of changes costs one message.
  bool first;
  {
    std::lock_guard lock(mutex_);
    first = pending_.empty();
    pending_.push_back(Pending{&window, id, prop});
  }
  if (first) PostMessageW(queue_, kApplyMessage, 0, 0);
}

void Win32Backend::applyPending() {
  std::vector<Pending> batch;
  {
    std::lock_guard lock(mutex_);
    // The swap leaves pending_ empty under the lock, so a change queued while this batch is
    // applied posts a new message. Applying outside the lock lets apply reach code that queues
    // more changes.
    batch.swap(pending_);
  }
  for (const Pending& p : batch) apply(*p.window, p.id, p.prop);
}

void Win32Backend::apply(Window& window, int id, Prop prop) {
  // A window not yet in windows_, or an id past its controls, has no native entry and the change
  // is dropped.
  Native* n = native(window, id);
  if (!n) return;
  // Timers are tested before the handle check: a timer ticks on the top window's handle, not on
  // one of its own.
  if (window.kind(id) == Kind::kTimer) {
    applyTimer(window, id);
    return;
  }
  HWND hwnd = n->hwnd;
  if (!hwnd) return;
  // Cleared again after the switch. Notifications the native windows send meanwhile are not model
  // input.
  applying_ = true;
  switch (prop) {
    case Prop::kLeft:
    case Prop::kTop:
    case Prop::kWidth:
    case Prop::kHeight:
      place(window, id);
      break;
    case Prop::kVisible:
      applyVisible(window, id, hwnd);
      break;
    case Prop::kDisabled:
    case Prop::kText:
    case Prop::kFont:
    case Prop::kPasswordMask:
      applyTextAndState(window, id, hwnd, prop);
      break;
    case Prop::kItems:
    case Prop::kCurrentIndex:
    case Prop::kTicked:
      applyChoice(window, id, hwnd, prop);
      break;
    case Prop::kPictures:
      updatePictures(window, id);
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
    case Prop::kCurrentPage:
    case Prop::kHideHeaders:
      applyPage(window, id, hwnd);
      break;
    case Prop::kPosition:
      applyPosition(window, id, hwnd);
      break;
    case Prop::kAddress:
      // browser is null for a box whose control could not be created, and the address then goes
      // nowhere.
      if (n->browser) n->browser->navigate(window.get(id, &ControlProps::address));
      break;
    case Prop::kBackPicture:
    case Prop::kBackColour:
      applyBackground(window, id, hwnd, prop);
      break;
    default:  // colours, gradient, tags and the rest only change the drawing
      InvalidateRect(hwnd, nullptr, FALSE);
      break;
  }
  applying_ = false;
}

// A timer ticks on its window's native window; an interval of 0 stops it.
void Win32Backend::applyTimer(Window& window, int id) {
  // Each control gets its own timer id on the top window, for example control 4 ticks as timer
  // 1004. Calling SetTimer again with that id replaces the old interval, and the null procedure
  // makes the ticks arrive as WM_TIMER.
  Native* top = native(window, 0);
  if (!top || !top->hwnd) return;
  int interval = window.get(id, &ControlProps::interval);
  if (interval > 0) {
    SetTimer(top->hwnd, kFirstTimerId + id, static_cast<UINT>(interval), nullptr);
  } else {
    KillTimer(top->hwnd, kFirstTimerId + id);
  }
}

void Win32Backend::applyVisible(Window& window, int id, HWND hwnd) {
  // Controls follow shownOnScreen, owned top windows also depend on their owner being minimised,
  // and a free top window shows exactly as its flag says.
  if (id != 0) {
    updateVisibility(window, id);
  } else if (window.owner()) {
    showOwnedWindow(window);
  } else {
    ShowWindow(hwnd, window.get(0, &ControlProps::visible) ? SW_SHOW : SW_HIDE);
  }
}

void Win32Backend::applyTextAndState(Window& window, int id, HWND hwnd, Prop prop) {
  switch (prop) {
    case Prop::kDisabled:
      // The model keeps a disabled flag, so the native enabled state is its negation.
      EnableWindow(hwnd, !window.get(id, &ControlProps::disabled));
      InvalidateRect(hwnd, nullptr, TRUE);
      return;
    case Prop::kText:
      SetWindowTextW(hwnd, wide(window.get(id, &ControlProps::text)).c_str());
      InvalidateRect(hwnd, nullptr, TRUE);
      return;
    case Prop::kFont:
      // A final TRUE asks the control to redraw itself in the new font.
      SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(window.get(id, &ControlProps::font))), TRUE);
      return;
    default:  // the password mask
      // A mask of 0 makes the edit box show the typed characters as they are.
      SendMessageW(hwnd, EM_SETPASSWORDCHAR, WPARAM(window.get(id, &ControlProps::passwordMask)), 0);
      InvalidateRect(hwnd, nullptr, TRUE);
      return;
  }
}

// A combo box's items and choice, a check box's tick.
void Win32Backend::applyChoice(Window& window, int id, HWND hwnd, Prop prop) {
  // The tick and the current index apply to any native window that has them. Only a combo box
  // rebuilds its list for a new items property.
  if (prop == Prop::kTicked) {
    SendMessageW(hwnd, BM_SETCHECK, window.get(id, &ControlProps::ticked) ? BST_CHECKED : BST_UNCHECKED, 0);
    return;
  }
  if (prop == Prop::kCurrentIndex) {
    SendMessageW(hwnd, CB_SETCURSEL, WPARAM(window.get(id, &ControlProps::currentIndex)), 0);
    return;
  }
  if (window.kind(id) == Kind::kComboBox) {
    // Resetting clears the selection too, so the current index is set again once every item is
    // back.
    SendMessageW(hwnd, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : window.get(id, &ControlProps::items)) {
      SendMessageW(hwnd, CB_ADDSTRING, 0, LPARAM(wide(item).c_str()));
    }
    SendMessageW(hwnd, CB_SETCURSEL, WPARAM(window.get(id, &ControlProps::currentIndex)), 0);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Another page, or the header row shown or hidden: the pages' controls move and show again.
void Win32Backend::applyPage(Window& window, int id, HWND hwnd) {
  // nativeText gives the current page's name, so the window's text changes with the page.
  SetWindowTextW(hwnd, wide(nativeText(window.kind(id), window.snapshot(id))).c_str());
  // A child's top depends on whether the header row shows, and its visibility depends on which
  // page is current. Each child is therefore placed and shown again.
  for (int child : window.childrenOf(id)) {
    place(window, child);
    updateVisibility(window, child);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

void Win32Backend::applyPosition(Window& window, int id, HWND hwnd) {
  int position = window.get(id, &ControlProps::position);
  // Centring computes its own place and size and does not go through the show command below.
  if (position == kPositionCentre) {
    centre(window);
    return;
  }
  ShowWindow(hwnd, position == kPositionMinimised   ? SW_MINIMIZE
                   : position == kPositionMaximised ? SW_MAXIMIZE
                                                    : SW_RESTORE);
}

void Win32Backend::applyBackground(Window& window, int id, HWND hwnd, Prop prop) {
  // Transparent children show this background: they are drawn again with it.
  if (prop == Prop::kBackPicture && id == 0) updateBackPicture(window);
  // RDW_ALLCHILDREN redraws the children as well, so transparent ones pick up the new background.
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Win32Backend::centre(Window& window) {
  Native* n = native(window, 0);
  if (!n) return;
  RECT work{};
  // The work area is the primary screen's area without the task bar. The window is centred in it
  // at its scaled size.
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int w = scaled(window.get(0, &ControlProps::width)), h = scaled(window.get(0, &ControlProps::height));
  // For example a work area from 0 to 1920 and a scaled width of 800 gives left = (1920 - 800) / 2
  // = 560.
  int left = work.left + (work.right - work.left - w) / 2;
  int top = work.top + (work.bottom - work.top - h) / 2;
  // The native place is written back to the model in model units, so the model's left and top
  // match where the window appears.
  window.setFromNative(0, &ControlProps::left, unscaled(left));
  window.setFromNative(0, &ControlProps::top, unscaled(top));
  SetWindowPos(n->hwnd, nullptr, left, top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Backend::place(Window& window, int id) {
  Native* n = native(window, id);
  if (!n || !n->hwnd) return;
  ControlProps p = window.snapshot(id);
  // The top window takes the model's rectangle as is. Only children need the header offset and the
  // combo list.
  if (id == 0) {
    SetWindowPos(n->hwnd, nullptr, scaled(p.left), scaled(p.top), scaled(p.width), scaled(p.height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  int top = p.top;
  int parent = window.parentOf(id);
  // Inside a page control with its header row shown, a child's model top counts from below the
  // headers. It is moved down by kPageHeaderHeight in model units before scaling.
  if (window.kind(parent) == Kind::kPageControl && !window.get(parent, &ControlProps::hideHeaders)) {
    top += kPageHeaderHeight;
  }
  int height = window.kind(id) == Kind::kComboBox ? p.height + kComboListHeight : p.height;
  RECT before;
  GetClientRect(n->hwnd, &before);
  SetWindowPos(n->hwnd, nullptr, scaled(p.left), scaled(top), scaled(p.width), scaled(height),
               SWP_NOZORDER | SWP_NOACTIVATE);
  // A move alone keeps the drawing; a new size draws it whole again, whatever the class asks of the
  // system (the standard controls' classes keep their own rule).
  RECT after;
  GetClientRect(n->hwnd, &after);
  if (after.right != before.right || after.bottom != before.bottom) InvalidateRect(n->hwnd, nullptr, FALSE);
  // The browser fills the panel at its model size, without the combo list's extra height.
  if (n->browser) n->browser->resize(scaled(p.width), scaled(p.height));
}

void Win32Backend::relayoutAll() {
  // Every native window of every model window is set again at the current scale. Controls without
  // a handle, such as invisible kinds, are skipped.
  for (auto& [window, natives] : windows_) {
    for (int id = 0; id < static_cast<int>(natives.controls.size()); ++id) {
      HWND hwnd = natives.controls[id].hwnd;
      if (!hwnd) continue;
      // The top window keeps the place the system proposed; its size follows the scale.
      if (id == 0) {
        SetWindowPos(hwnd, nullptr, 0, 0, scaled(window->get(0, &ControlProps::width)),
                     scaled(window->get(0, &ControlProps::height)), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      } else {
        place(*window, id);
        // The font is re-sent so that it is chosen for the current scale. No redraw is asked here
        // because the invalidation below repaints each window anyway.
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(window->get(id, &ControlProps::font))), FALSE);
      }
      InvalidateRect(hwnd, nullptr, TRUE);
    }
  }
}

bool Win32Backend::shownOnScreen(Window& window, int id) {
  // A control shows only if its model flag is set and, when its parent is a page control, it sits
  // on the current page. For example a child on page 0 of a page control whose current page is 1
  // stays hidden.
  if (!window.get(id, &ControlProps::visible)) return false;
  int parent = window.parentOf(id);
  int page = window.pageOf(id);
  return !(parent >= 0 && page >= 0 && window.kind(parent) == Kind::kPageControl &&
           window.get(parent, &ControlProps::currentPage) != page);
}

void Win32Backend::updateVisibility(Window& window, int id) {
  Native* n = native(window, id);
  // The top window is left out: applyVisible and showWindow show it.
  if (!n || !n->hwnd || id == 0) return;
  // SW_SHOWNA shows the control without taking the activation from the window in front.
  ShowWindow(n->hwnd, shownOnScreen(window, id) ? SW_SHOWNA : SW_HIDE);
}

void Win32Backend::showOwnedWindow(Window& window) {
  Native* n = native(window, 0);
  Native* owner = native(*window.owner(), 0);
  if (!n || !n->hwnd) return;
  // An owner with no native window counts as shown, so only a minimised owner hides the window.
  bool ownerShown = !owner || !owner->hwnd || !IsIconic(owner->hwnd);
  // Shown without taking the activation from its owner.
  ShowWindow(n->hwnd, ownerShown && window.get(0, &ControlProps::visible) ? SW_SHOWNA : SW_HIDE);
}

void Win32Backend::updatePictures(Window& window, int id) {
  Native* n = native(window, id);
  if (!n) return;
  Pictures pictures = window.get(id, &ControlProps::pictures);
  const ByteSet* bytes[3] = {&pictures.normal, &pictures.hot, &pictures.pressed};
  for (int i = 0; i < 3; ++i) {
    // A picture is decoded again only when its bytes changed. Bytes that are not empty but gave no
    // bitmap are also tried again on each call.
    if (n->decodedFrom[i] == *bytes[i] && (n->pictures[i].bitmap || bytes[i]->empty())) continue;
    n->pictures[i] = decodePicture(*bytes[i]);
    n->decodedFrom[i] = *bytes[i];
  }
}

void Win32Backend::updateBackPicture(Window& window) {
  Native* n = native(window, 0);
  if (!n) return;
  // Decoded once per change, so paintBackground only has to blit the result.
  n->backPicture = decodePicture(window.get(0, &ControlProps::backPicture));
}

Colour Win32Backend::surroundColour(Window& window, int id) {
  int parent = window.parentOf(id);
  // A control without a parent counts the top window's colour as its surround.
  return window.get(parent < 0 ? 0 : parent, &ControlProps::backColour);
}

void Win32Backend::paint(Window& window, int id, HWND hwnd) {
  // Drawn off screen first, so that repainting does not flicker.
  BufferedPaint painting(hwnd);
  HDC dc = painting.dc();
  const RECT& client = painting.area();
  Native* n = native(window, id);
  if (id == 0) {
    paintBackground(window, dc, client);
    return;
  }
  ControlProps p = window.snapshot(id);
  // A paint box is handled before the native entry is checked: it needs no hover, press or picture
  // state.
  if (window.kind(id) == Kind::kPaintBox) {
    // The program draws it, in screen pixels; until it has a painter, it shows its background.
    fillSolid(dc, client, p.backColour);
    // The painter gets the device context as an integer, with the client width and height in
    // screen pixels.
    if (Painter painter = window.painter(id)) painter(reinterpret_cast<std::uintptr_t>(dc), client.right, client.bottom);
    return;
  }
  if (!n) return;
  PaintState state;
  state.hot = n->hot;
  state.pressed = n->pressed;
  state.surround = surroundColour(window, id);
  // paintControl reads the pictures through these pointers into the native entry and does not copy
  // them.
  for (int i = 0; i < 3; ++i) state.pictures[i] = &n->pictures[i];
  paintControl(dc, client, window.kind(id), p, state);
}

// The window's own surface: its colour, and its picture at its natural size in model pixels,
// smoothly scaled on a screen of more DPI.
void Win32Backend::paintBackground(Window& window, HDC dc, const RECT& client) {
  fillSolid(dc, client, window.get(0, &ControlProps::backColour));
  Native* n = native(window, 0);
  // A window without a decoded back picture shows only its colour.
  if (!n || !n->backPicture.bitmap) return;
  UniqueMemoryDc source(CreateCompatibleDC(dc));
  Selection picture = select(source.get(), n->backPicture.bitmap.get());
  // HALFTONE smooths the enlargement. The brush origin has to be set again after choosing that
  // mode.
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  // The source is read at the picture's natural size and drawn at its scaled size. For example,
  // when scaled() multiplies by 1.5, a 100 by 50 picture covers 150 by 75 screen pixels from the
  // top-left corner.
  StretchBlt(dc, 0, 0, scaled(n->backPicture.width), scaled(n->backPicture.height), source.get(), 0, 0,
             n->backPicture.width, n->backPicture.height, SRCCOPY);
}

}  // namespace ui::win32ui
