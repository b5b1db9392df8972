// The Win32 backend against real native windows: the model mirrored onto them, from the
// user-interface thread and from workers, and native input turned back into model events.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>
#include <utility>

#include "core/text/gbk_text_win32.h"
#include "ui/headless.h"
#include "ui/toolkit.h"
#include "ui/win32/win32_ui.h"
#include "ui/win32_platform.h"

namespace {

using ui::Kind;

ui::WindowTemplate nativeTemplate() {
  ui::WindowTemplate t;
  t.window = ui::control(Kind::kWindow, "窗口").at(10, 10, 400, 300).text("原生").hidden();
  t.add(ui::control(Kind::kEditBox, "编辑框").at(10, 10, 200, 25).text("请输入"));
  t.add(ui::control(Kind::kComboBox, "组合框").at(10, 40, 120, 25).items({"标准界面", "隐藏界面"}, 0));
  t.add(ui::control(Kind::kCheckBox, "选择框").at(10, 70, 120, 24).text("使用密码"));
  t.add(ui::control(Kind::kLabel, "标签").at(220, 10, 100, 20).text("说明"));
  t.add(ui::pageControl("选择夹", {"一", "二"}).at(0, 100, 400, 200));
  t.add(ui::control(Kind::kHyperlink, "链接_第二页").in("选择夹", 1).at(5, 5, 80, 20).text("第二页"));
  t.add(ui::control(Kind::kTimer, "时钟"));
  t.add(ui::control(Kind::kPaintBox, "绘图框").at(220, 40, 80, 32).text("画面"));
  return t;
}

// Needs a display: under Wine without one no window can be made, and these tests skip. The
// end-to-end harness runs them again with its own Xvfb.
struct Win32Backend : ::testing::Test {
  std::unique_ptr<ui::Backend> backend = ui::makeWin32Backend();
  ui::ScriptedDesktop desktop;
  ui::Toolkit toolkit{*backend, desktop};
  ui::Window& window = toolkit.loadWindow(nativeTemplate(), nullptr, nullptr);

  void SetUp() override {
    if (!top()) GTEST_SKIP() << "no native window could be made (no display)";
  }

  HWND top() { return reinterpret_cast<HWND>(backend->nativeHandle(window)); }
  // The native child whose text is text.
  HWND child(const wchar_t* text) { return FindWindowExW(findParent(text), nullptr, nullptr, text); }
  HWND findParent(const wchar_t* text) {
    if (FindWindowExW(top(), nullptr, nullptr, text)) return top();
    HWND pages = FindWindowExW(top(), nullptr, nullptr, L"一");
    if (!pages) pages = FindWindowExW(top(), nullptr, nullptr, L"二");
    return pages;
  }
  static std::wstring textOf(HWND hwnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
  }
  static void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
};

TEST_F(Win32Backend, NativesStartAsTheTemplateSays) {
  ASSERT_TRUE(top());
  EXPECT_EQ(textOf(top()), L"原生");
  EXPECT_FALSE(IsWindowVisible(top()));
  HWND edit = FindWindowExW(top(), nullptr, L"EDIT", nullptr);
  ASSERT_TRUE(edit);
  EXPECT_EQ(textOf(edit), L"请输入");
  RECT r;
  GetWindowRect(edit, &r);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 25);
  HWND combo = FindWindowExW(top(), nullptr, L"COMBOBOX", nullptr);
  ASSERT_TRUE(combo);
  EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
}

TEST_F(Win32Backend, ChangesOnTheUserInterfaceThreadReachTheNativesAtOnce) {
  ui::Label label = window.control<ui::Label>("标签");
  label.setText("新的说明");
  label.setLeft(230);
  HWND native = child(L"新的说明");
  ASSERT_TRUE(native);
  RECT r;
  GetWindowRect(native, &r);
  MapWindowPoints(HWND_DESKTOP, top(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 230);
  window.control<ui::CheckBox>("选择框").setTicked(true);
  EXPECT_EQ(SendMessageW(child(L"使用密码"), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(Win32Backend, ChangesFromAWorkerReachTheNativesThroughTheMessageQueue) {
  ui::Label label = window.control<ui::Label>("标签");
  std::thread worker([&] {
    label.setText("工作线程");
    label.setWidth(150);
  });
  worker.join();
  EXPECT_EQ(label.text(), "工作线程");  // the model answers at once
  pump();
  HWND native = child(L"工作线程");
  ASSERT_TRUE(native);
  RECT r;
  GetWindowRect(native, &r);
  EXPECT_EQ(r.right - r.left, 150);
}

TEST_F(Win32Backend, TypingAndChoosingReachTheModelAndRaiseTheirEvents) {
  int changes = 0, selections = 0;
  window.control<ui::EditBox>("编辑框").on(ui::Event::kTextChanged, [&](const ui::EventArgs&) { ++changes; });
  window.control<ui::ComboBox>("组合框").on(ui::Event::kItemSelected, [&](const ui::EventArgs&) { ++selections; });
  // Text set from code raises its event once, not again when the native reports the change.
  window.control<ui::EditBox>("编辑框").setText("代码");
  EXPECT_EQ(changes, 1);
  HWND edit = FindWindowExW(top(), nullptr, L"EDIT", nullptr);
  EXPECT_EQ(textOf(edit), L"代码");
  // A person typing: the native changes first, character by character.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  for (wchar_t c : std::wstring(L"键入")) SendMessageW(edit, WM_CHAR, c, 1);
  std::string typed;
  gbk::wideToGbk(L"键入", typed);
  EXPECT_EQ(window.control<ui::EditBox>("编辑框").text(), typed);
  EXPECT_EQ(changes, 3);  // one per typed character, as the system reports them
  HWND combo = FindWindowExW(top(), nullptr, L"COMBOBOX", nullptr);
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  SendMessageW(top(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  EXPECT_EQ(window.control<ui::ComboBox>("组合框").currentIndex(), 1);
  EXPECT_EQ(selections, 1);
}

// Read-only and disabled edit boxes both ask their parent for colours as static controls.
TEST_F(Win32Backend, DisabledEditBoxesTakeTheSystemsDisabledLookAndReadOnlyOnesKeepTheirOwnBackground) {
  HWND edit = FindWindowExW(top(), nullptr, L"EDIT", nullptr);
  ASSERT_TRUE(edit);
  HDC dc = CreateCompatibleDC(nullptr);
  auto colours = [&] {
    SendMessageW(top(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit));
    return std::make_pair(GetBkColor(dc), GetTextColor(dc));
  };
  // Enabled, as a read-only box asks: its own background, in its own text colour.
  const COLORREF own = window.control("编辑框").snapshot().backColour & 0xFFFFFF;
  EXPECT_EQ(colours(), std::make_pair(own, RGB(0, 0, 0)));
  window.control("编辑框").setDisabled(true);
  EXPECT_FALSE(IsWindowEnabled(edit));
  EXPECT_EQ(colours(), std::make_pair(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_GRAYTEXT)));
  window.control("编辑框").setDisabled(false);
  EXPECT_EQ(colours(), std::make_pair(own, RGB(0, 0, 0)));
  DeleteDC(dc);
}

TEST_F(Win32Backend, OnlyTheCurrentPageShowsItsControls) {
  window.self().setVisible(true);
  HWND link = child(L"第二页");
  ASSERT_TRUE(link);
  EXPECT_FALSE(IsWindowVisible(link));
  window.control<ui::PageControl>("选择夹").setCurrentPage(1);
  EXPECT_TRUE(IsWindowVisible(link));
  EXPECT_EQ(textOf(GetParent(link)), L"二");  // a page control names its current page
  window.control<ui::PageControl>("选择夹").setCurrentPage(0);
  EXPECT_FALSE(IsWindowVisible(link));
}

TEST_F(Win32Backend, TimerTicksOnTheUserInterfaceThreadUntilStopped) {
  int ticks = 0;
  ui::Timer timer = window.control<ui::Timer>("时钟");
  timer.on(ui::Event::kTick, [&](const ui::EventArgs&) {
    EXPECT_TRUE(backend->onUiThread());
    if (++ticks == 3) timer.setInterval(0);
  });
  timer.setInterval(10);
  // Waits for the ticks, however slowly they come; the test only fails if they never do.
  for (int i = 0; i < 1000 && ticks < 3; ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    pump();
  }
  EXPECT_EQ(ticks, 3);
  Sleep(50);
  pump();
  EXPECT_EQ(ticks, 3);  // stopped
}

TEST_F(Win32Backend, BackgroundOfAMovableWindowActsAsItsCaption) {
  window.self().setVisible(true);
  RECT r;
  GetWindowRect(top(), &r);
  // A point that no control covers.
  LPARAM inside = MAKELPARAM(r.left + 390, r.top + 50);
  EXPECT_EQ(SendMessageW(top(), WM_NCHITTEST, 0, inside), HTCLIENT);
  // Templates switch it on; here through the model as a template would.
  window.setFromNative(0, &ui::ControlProps::movableByBackground, true);
  EXPECT_EQ(SendMessageW(top(), WM_NCHITTEST, 0, inside), HTCAPTION);
}

TEST_F(Win32Backend, MinimisingThroughThePositionProperty) {
  window.self().setVisible(true);
  window.self().setPosition(ui::kPositionMinimised);
  EXPECT_TRUE(IsIconic(top()));
  window.self().setPosition(ui::kPositionNormal);
  EXPECT_FALSE(IsIconic(top()));
}

// A 2 x 2 picture of one colour as a BMP file, which the imaging component reads like a JPEG.
ByteSet solidBmp(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  ByteSet bmp = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header: size 70, pixels at 54
                 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,            // info header: 2 x 2
                 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,           // one plane, 24 bits, 16 bytes of pixels
                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < 2; ++x) bmp.insert(bmp.end(), {blue, green, red});
    bmp.insert(bmp.end(), {0, 0});  // rows are padded to four bytes
  }
  return bmp;
}

TEST_F(Win32Backend, BackgroundPictureIsDecodedOncePerChangeNotAtEachPaint) {
  window.self().setVisible(true);
  ui::WindowControl self = window.self();
  std::size_t before = ui::win32ui::picturesDecoded();
  self.setBackPicture(solidBmp(255, 0, 0));
  EXPECT_EQ(ui::win32ui::picturesDecoded(), before + 1);
  for (int i = 0; i < 3; ++i) RedrawWindow(top(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  EXPECT_EQ(ui::win32ui::picturesDecoded(), before + 1);
  self.setBackPicture(solidBmp(255, 0, 0));  // the same bytes: no change
  self.setBackPicture(solidBmp(0, 0, 255));
  RedrawWindow(top(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(ui::win32ui::picturesDecoded(), before + 2);
  // The window's top left corner, which no control covers, shows the cached picture.
  ui::win32ui::UniqueWindowDc dc = ui::win32ui::windowDc(top());
  EXPECT_EQ(GetPixel(dc.get().dc, 0, 0) & 0xFFFFFF, RGB(0, 0, 255));
}

TEST_F(Win32Backend, BytesThatAreNoPictureShowTheBackgroundColour) {
  window.self().setVisible(true);
  window.self().setBackColour(RGB(10, 20, 30));
  window.self().setBackPicture(bytesOf("not a picture at all"));
  RedrawWindow(top(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ui::win32ui::UniqueWindowDc dc = ui::win32ui::windowDc(top());
  EXPECT_EQ(GetPixel(dc.get().dc, 0, 0) & 0xFFFFFF, RGB(10, 20, 30));
  EXPECT_EQ(window.self().backPicture(), bytesOf("not a picture at all"));
}

TEST_F(Win32Backend, PaintBoxesAreDrawnByTheirPainterAndAgainOnRedraw) {
  window.self().setVisible(true);
  ui::PaintBox box = window.control<ui::PaintBox>("绘图框");
  HWND native = child(L"画面");  // its text names what it shows
  ASSERT_TRUE(native);
  COLORREF ink = RGB(0, 150, 0);
  int calls = 0;
  box.setPainter([&](std::uintptr_t dc, int width, int height) {
    ++calls;
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, 32);
    RECT all{0, 0, width, height};
    ui::win32ui::fillSolid(reinterpret_cast<HDC>(dc), all, ink);
  });
  UpdateWindow(native);
  EXPECT_GE(calls, 1);
  ui::win32ui::UniqueWindowDc dc = ui::win32ui::windowDc(native);
  EXPECT_EQ(GetPixel(dc.get().dc, 40, 16) & 0xFFFFFF, RGB(0, 150, 0));
  ink = RGB(200, 0, 0);
  box.redraw();
  UpdateWindow(native);
  EXPECT_EQ(GetPixel(dc.get().dc, 40, 16) & 0xFFFFFF, RGB(200, 0, 0));
}

TEST_F(Win32Backend, ClickingATabShowsItsPage) {
  window.self().setVisible(true);
  ui::PageControl pages = window.control<ui::PageControl>("选择夹");
  HWND native = FindWindowExW(top(), nullptr, nullptr, L"一");
  ASSERT_TRUE(native);
  ui::win32ui::UniqueWindowDc dc = ui::win32ui::windowDc(native);
  std::vector<RECT> tabs = ui::win32ui::pageTabs(dc.get().dc, pages.snapshot());
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_LT(tabs[0].right, tabs[1].right);
  auto clickAt = [&](LONG x, LONG y) {
    SendMessageW(native, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(native, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  };
  clickAt((tabs[1].left + tabs[1].right) / 2, 10);
  EXPECT_EQ(pages.currentPage(), 1);
  EXPECT_TRUE(IsWindowVisible(child(L"第二页")));
  // The header row right of the tabs is no tab.
  clickAt(tabs[1].right + 20, 10);
  EXPECT_EQ(pages.currentPage(), 1);
  clickAt((tabs[0].left + tabs[0].right) / 2, 10);
  EXPECT_EQ(pages.currentPage(), 0);
}

// The update page's busy bar: a left-to-right gradient label that grows 3 pixels at a time, slides
// and shrinks. Each new size must draw the whole gradient again, not only the strip it gained.
TEST_F(Win32Backend, ALabelWhoseSizeChangesIsDrawnWhole) {
  ui::WindowTemplate t;
  t.window = ui::control(Kind::kWindow, "忙碌条窗口").at(60, 420, 320, 60).hidden();
  t.add(ui::control(Kind::kLabel, "标签_忙碌条")
            .at(50, 20, 0, 24)
            .gradient(ui::kGradientLeftToRight, RGB(250, 250, 250), RGB(223, 239, 255), RGB(250, 250, 250)));
  ui::Window& w = toolkit.loadWindow(t, nullptr, nullptr);
  ui::Label bar = w.control<ui::Label>("标签_忙碌条");
  HWND host = reinterpret_cast<HWND>(backend->nativeHandle(w));
  ASSERT_TRUE(host);
  HWND native = GetWindow(host, GW_CHILD);
  ASSERT_TRUE(native);
  w.self().setVisible(true);
  RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  ui::win32ui::UniqueWindowDc screen = ui::win32ui::windowDc(native);
  // What a fresh paint of the label at its present size shows along its middle row.
  auto expectWholeGradient = [&](const char* step) {
    ui::ControlProps p = bar.snapshot();
    RECT client{0, 0, p.width, p.height};
    ui::win32ui::UniqueMemoryDc memory(CreateCompatibleDC(screen.get().dc));
    ui::win32ui::UniqueBitmap canvas(CreateCompatibleBitmap(screen.get().dc, p.width, p.height));
    ui::win32ui::Selection selected = ui::win32ui::select(memory.get(), canvas.get());
    ui::win32ui::paintControl(memory.get(), client, Kind::kLabel, p, ui::win32ui::PaintState{});
    for (int x = 0; x < p.width; ++x) {
      COLORREF want = GetPixel(memory.get(), x, p.height / 2), got = GetPixel(screen.get().dc, x, p.height / 2);
      ASSERT_EQ(got, want) << step << ", width " << p.width << ", pixel " << x;
    }
    // Its middle is the gradient's middle colour.
    EXPECT_EQ(GetPixel(screen.get().dc, p.width / 2, p.height / 2), RGB(223, 239, 255)) << step;
  };
  // Grows in place, as the bar does at the start of a check.
  for (int width = 3; width <= 102; width += 3) {
    bar.setWidth(width);
    RECT update{};
    GetUpdateRect(native, &update, FALSE);
    EXPECT_EQ(update.left, 0) << "width " << width << ": only the new strip is drawn again";
    EXPECT_EQ(update.right, width);
    UpdateWindow(native);
  }
  expectWholeGradient("grown");
  // Slides: a move alone keeps the drawing.
  for (int i = 0; i < 10; ++i) bar.setLeft(bar.left() + 3);
  UpdateWindow(host);
  expectWholeGradient("slid");
  // Slides on while it shrinks.
  for (int i = 0; i < 10; ++i) {
    bar.setLeft(bar.left() + 3);
    bar.setWidth(bar.width() - 3);
    UpdateWindow(native);
  }
  expectWholeGradient("shrunk");
}

TEST_F(Win32Backend, OwnedWindowsGoAndComeBackWithTheirOwner) {
  ui::WindowTemplate t;
  t.window = ui::control(Kind::kWindow, "附属窗口").at(50, 50, 120, 60).hidden();
  ui::Window& owned = toolkit.loadWindow(t, &window, nullptr);
  HWND native = reinterpret_cast<HWND>(backend->nativeHandle(owned));
  ASSERT_TRUE(native);
  EXPECT_EQ(GetWindow(native, GW_OWNER), top());
  window.self().setVisible(true);
  owned.self().setVisible(true);
  EXPECT_TRUE(IsWindowVisible(native));
  window.self().setPosition(ui::kPositionMinimised);
  EXPECT_FALSE(IsWindowVisible(native));
  EXPECT_TRUE(owned.self().visible());  // the model keeps what the program asked for
  window.self().setPosition(ui::kPositionNormal);
  EXPECT_TRUE(IsWindowVisible(native));
  // Hidden by the program while its owner is minimised, it stays hidden when the owner comes back.
  window.self().setPosition(ui::kPositionMinimised);
  owned.self().setVisible(false);
  window.self().setPosition(ui::kPositionNormal);
  EXPECT_FALSE(IsWindowVisible(native));
}

TEST_F(Win32Backend, OnlyAMoveOfTheWindowIsAPositionChange) {
  int changes = 0;
  window.self().on(ui::Event::kPositionChanged, [&](const ui::EventArgs&) { ++changes; });
  window.self().setVisible(true);
  RECT r;
  GetWindowRect(top(), &r);
  SetWindowPos(top(), nullptr, r.left + 30, r.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(window.self().left(), r.left + 30);
  // Minimised and restored, it stands where it stood.
  window.self().setPosition(ui::kPositionMinimised);
  window.self().setPosition(ui::kPositionNormal);
  EXPECT_EQ(changes, 1);
}

}  // namespace
