// Drives a pack run through Tervalo.exe's pack page as a person would, for the end-to-end run under Wine.
//   driver choose-source PATH   "浏览", type PATH into the open dialog, Enter; the path boxes follow
//   driver pack-wait            "开始打包", then wait for the finished run's caption
//   driver return               "返回" on the finished run's page
//   driver pack-pause GATE      "开始打包", then pause where the archive step's gate holds the run: the bar stops
//   driver resume-stop GATE     resume (the bar moves on to the gate's next hold), pause again, stop, Yes: the pack page again
//   driver refuse-no-output     "开始打包" without an output: the message box, OK, the pack page stays
//   driver drag                 the title and the page's surface move the window, an edit box does not
//   driver slide                the category strip slides against the mouse
//   driver categories           category items switch the pages
//   driver choose-output NAME   "浏览" beside the output, type NAME without extension: NAME.exe
//   driver close                "×" ends the program
//   driver expect-source SOURCE OUTPUT   the path boxes show these, whichever page shows
//   driver expect-hint TEXT     the module hint begins with TEXT (empty: the hint is empty)
//   driver balloon TEXT         a balloon with TEXT appears (after a drop), then hides itself
//   driver stop                 "停止" on a paused run, Yes: the pack page again
//   driver whole-folder on|off  ticks or unticks "打包同目录下所有文件": the start-slide box follows
//   driver dump                 lists the window's controls
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "driver_common_win32.h"

namespace {

using namespace e2e;


BOOL CALLBACK collectStatic(HWND child, LPARAM param) {
  wchar_t cls[32] = {};
  GetClassNameW(child, cls, 32);
  std::wstring text = textOf(child);
  if (_wcsicmp(cls, L"Static") == 0 && !text.empty()) *reinterpret_cast<std::wstring*>(param) += text;
  return TRUE;
}

std::wstring messageText(HWND box) {
  std::wstring text;
  EnumChildWindows(box, collectStatic, reinterpret_cast<LPARAM>(&text));
  return text;
}

// Pack page controls, in page coordinates.
HWND sourceBox(HWND main) { return onPage(main, 138, 40, 450, 25); }
HWND outputBox(HWND main) { return onPage(main, 138, 80, 450, 25); }
HWND browseSourceButton(HWND main) { return onPage(main, 600, 40, 80, 24); }
HWND packButton(HWND main) { return onPage(main, 302, 384, 150, 50); }
// Pack-progress page controls.
HWND progressBar(HWND main) {
  HWND p = pages(main);
  if (!p) return nullptr;
  HWND found = nullptr;
  // The bar's width changes; it is the one control whose top left corner is 40, 417.
  for (HWND c = GetWindow(p, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(HWND_DESKTOP, p, reinterpret_cast<POINT*>(&r), 2);
    if (r.left == 40 && r.top == 417 && IsWindowVisible(c)) found = c;
  }
  return found;
}
int progressWidth(HWND main) {
  HWND bar = progressBar(main);
  if (!bar) return 0;
  RECT r;
  GetWindowRect(bar, &r);
  return r.right - r.left;
}
HWND pauseButton(HWND main) { return onPage(main, 262, 448, 80, 32); }
HWND stopButton(HWND main) { return onPage(main, 448, 448, 80, 32); }
HWND returnButton(HWND main) { return onPage(main, 536, 448, 100, 32); }
bool captionShows(HWND main, const wchar_t* caption) {
  HWND p = pages(main);
  return p && findChild(p, caption) != nullptr;
}

// "停止", then "Yes" to the question: the run ends and the pack page shows again.
int stopAndConfirm(HWND main) {
  expect(click(stopButton(main)), "\"停止\" clicked");
  HWND box = nullptr;
  waitFor([&] { return (box = findDialog(nullptr)) != nullptr; }, 30000);
  expect(box != nullptr && messageText(box) == L"真的要停止打包吗?", "the stop question shows");
  if (!box) return 1;
  expect(click(GetDlgItem(box, IDYES)), "Yes clicked");
  expect(waitFor([&] { return !IsWindow(box); }, 30000), "the question closed");
  expect(waitFor([&] { return currentPage(main) == L"打包"; }, 60000), "the pack page shows again");
  return failures ? 1 : 0;
}

int chooseSource(HWND main, const std::wstring& path) {
  expect(currentPage(main) == L"打包", "the pack page shows");
  expect(click(browseSourceButton(main)), "\"浏览\" beside the source clicked");
  if (!typeIntoFileDialog(path, "the open dialog appeared")) return 1;
  bool taken = waitFor([&] { return textOf(sourceBox(main)) == path; }, 5000);
  expect(taken, "the source box shows the typed path");
  std::printf("source: %s\noutput: %s\n", utf8(textOf(sourceBox(main))).c_str(),
              utf8(textOf(outputBox(main))).c_str());
  return failures ? 1 : 0;
}

int packAndWait(HWND main) {
  expect(click(packButton(main)), "\"开始打包\" clicked");
  expect(waitFor([&] { return currentPage(main) == L"打包中"; }, 10000), "the pack-progress page shows");
  bool finished = waitFor([&] { return captionShows(main, L"打包完成，请选择需要的操作"); }, 120000);
  expect(finished, "\"打包完成，请选择需要的操作\" shows");
  expect(progressWidth(main) == 720, "the bar is full");
  expect(returnButton(main) != nullptr, "\"返回\" shows");
  expect(stopButton(main) == nullptr && pauseButton(main) == nullptr, "stop and pause are hidden");
  return failures ? 1 : 0;
}

int returnToPackPage(HWND main) {
  expect(click(returnButton(main)), "\"返回\" clicked");
  expect(waitFor([&] { return currentPage(main) == L"打包"; }, 10000), "the pack page shows again");
  return failures ? 1 : 0;
}

// The archive step's hold (TERVALO_ENTRY_GATE in the program's environment): the number in the
// folder's "held" file, or -1 while there is none; and a new number for its "allow" file.
int gateHeld(const std::wstring& gate) {
  FILE* file = _wfopen((gate + L"\\held").c_str(), L"rb");
  if (!file) return -1;
  int n = -1;
  if (std::fscanf(file, "%d", &n) != 1) n = -1;
  std::fclose(file);
  return n;
}
void gateAllow(const std::wstring& gate, int n) {
  const std::wstring path = gate + L"\\allow";
  FILE* file = _wfopen((path + L".new").c_str(), L"wb");
  if (!file) return;
  std::fprintf(file, "%d", n);
  std::fclose(file);
  MoveFileExW((path + L".new").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}
// The bar's width once two looks half a second apart agree: the window has caught up with the run.
int settledWidth(HWND main) {
  int width = progressWidth(main);
  waitFor([&] {
    Sleep(500);
    const int now = progressWidth(main);
    const bool same = now == width;
    width = now;
    return same;
  }, 60000);
  return width;
}

// The run starts with the gate letting 10 files through, so it is held inside the archive step.
int packAndPause(HWND main, const std::wstring& gate) {
  expect(click(packButton(main)), "\"开始打包\" clicked");
  expect(waitFor([&] { return currentPage(main) == L"打包中"; }, 30000), "the pack-progress page shows");
  expect(waitFor([&] { return gateHeld(gate) == 10; }, 120000), "the run is held at the archive's 11th file");
  expect(waitFor([&] { return progressWidth(main) > 0; }, 60000), "the bar moves");
  expect(click(pauseButton(main)), "\"暂停\" clicked");
  expect(waitFor([&] { return captionShows(main, L"暂停"); }, 30000), "the caption says \"暂停\"");
  const int width = settledWidth(main);
  // The gate opens further: a paused run must still not move.
  gateAllow(gate, 20);
  Sleep(2000);
  std::printf("paused at width %d\n", width);
  expect(width > 0 && width < 720, "the run paused part way");
  expect(progressWidth(main) == width && gateHeld(gate) == 10, "a paused run makes no progress");
  return failures ? 1 : 0;
}
// The resumed run reads up to the 20th file, where the gate holds it, still inside the archive step.
int resumeAndStop(HWND main, const std::wstring& gate) {
  int width = progressWidth(main);
  const int resumedFrom = width;
  expect(captionShows(main, L"暂停") && width < 720, "still paused");
  expect(click(pauseButton(main)), "\"继续\" clicked");
  expect(waitFor([&] { return captionShows(main, L"打包中..."); }, 30000), "the caption says \"打包中...\" again");
  expect(waitFor([&] { return gateHeld(gate) == 20; }, 120000), "the resumed run moved on to the archive's 21st file");
  expect(click(pauseButton(main)), "\"暂停\" clicked again");
  expect(waitFor([&] { return captionShows(main, L"暂停"); }, 30000), "the caption says \"暂停\" again");
  width = settledWidth(main);
  std::printf("paused again at width %d\n", width);
  expect(width > resumedFrom && width < 703, "the resumed run moved on and paused again inside the archive step");
  return stopAndConfirm(main);
}

int refuseWithoutOutput(HWND main) {
  expect(click(packButton(main)), "\"开始打包\" clicked");
  HWND box = findDialog(L"请选择输出文件路径");
  expect(box != nullptr, "a message box with the caption \"请选择输出文件路径\" shows");
  if (!box) return 1;
  expect(messageText(box) == L"请选择输出文件路径", "its text is \"请选择输出文件路径\"");
  std::printf("message box shown\n");
  std::fflush(stdout);
  Sleep(2500);  // time for the screenshot
  expect(click(GetDlgItem(box, IDOK)), "OK clicked");
  expect(waitFor([&] { return !IsWindow(box); }, 5000), "the box closed");
  expect(currentPage(main) == L"打包", "the pack page still shows");
  return failures ? 1 : 0;
}

// The title and an empty part of the pack page move the window; an edit box does not.
int drag(HWND main) {
  RECT title;
  GetWindowRect(findChild(main, L"Tervalo1.7 - Korvel\u5DE5\u4F5C\u5BA4"), &title);
  expect(dragsWindow(main, POINT{title.left + 40, title.top + 9}, 40, 30), "dragging the title moves the window");
  RECT page;
  GetWindowRect(pages(main), &page);
  expect(dragsWindow(main, POINT{page.left + 20, page.top + 450}, -40, -30), "dragging the page's surface moves it back");
  RECT box;
  GetWindowRect(sourceBox(main), &box);
  RECT before, after;
  GetWindowRect(main, &before);
  SetCursorPos(box.left + 20, box.top + 10);
  Sleep(100);
  mouseButton(true);
  SetCursorPos(box.left + 60, box.top + 40);
  Sleep(200);
  mouseButton(false);
  Sleep(300);
  GetWindowRect(main, &after);
  expect(EqualRect(&before, &after), "dragging on an edit box leaves the window where it is");
  return failures ? 1 : 0;
}

// Moving the mouse along the strip slides it against the mouse, so every item can be reached.
int slide(HWND main) {
  HWND strip = categoryStrip(main);
  expect(strip != nullptr, "the category strip found");
  if (!strip) return 1;
  RECT window, r;
  GetWindowRect(main, &window);
  auto stripLeft = [&] {
    GetWindowRect(strip, &r);
    return static_cast<int>(r.left - window.left);
  };
  GetWindowRect(strip, &r);
  int width = r.right - r.left;
  std::printf("strip %d pixels wide\n", width);
  expect(width > 800, "the nine items make the strip wider than the window");
  // Sweep to the right edge and back, the way a mouse passes over the strip and its items.
  for (int x = 10; x <= 795; x += 15) {
    SetCursorPos(window.left + x, window.top + 60);
    Sleep(20);
  }
  SetCursorPos(window.left + 795, window.top + 60);
  Sleep(300);
  int right = stripLeft();
  std::printf("strip left %d with the mouse at the right edge\n", right);
  expect(right <= -(width - 800) * 9 / 10 && right >= -(width - 800), "the strip's right end came into the window");
  for (int x = 795; x >= 6; x -= 15) {
    SetCursorPos(window.left + x, window.top + 60);
    Sleep(20);
  }
  SetCursorPos(window.left + 6, window.top + 60);
  Sleep(300);
  int left = stripLeft();
  std::printf("strip left %d with the mouse at the left edge\n", left);
  expect(left <= 0 && left >= -(width - 800) / 10, "the strip's left end came back");
  SetCursorPos(window.left + 400, window.top + 400);
  return failures ? 1 : 0;
}

// Category items switch the pages: page titles follow the item clicked.
int categories(HWND main) {
  struct Step {
    const wchar_t* caption;
    const wchar_t* page;
  };
  const Step steps[] = {{L"帮助", L"帮助"}, {L"关于", L"关于"}, {L"更新介绍", L"更新介绍"}, {L"打包", L"打包"}};
  for (const Step& s : steps) {
    char what[128];
    std::snprintf(what, sizeof what, "\"%s\" shows its page", utf8(s.caption).c_str());
    expect(clickCategory(main, s.caption) && waitFor([&] { return currentPage(main) == s.page; }, 5000), what);
  }
  return failures ? 1 : 0;
}

// "浏览" beside the output: a name typed without extension comes back with ".exe".
int chooseOutput(HWND main, const std::wstring& typed) {
  expect(click(onPage(main, 600, 80, 80, 24)), "\"浏览\" beside the output clicked");
  if (!typeIntoFileDialog(typed, "the save dialog appeared")) return 1;
  bool taken = waitFor([&] { return textOf(outputBox(main)) == typed + L".exe"; }, 5000);
  std::printf("output: %s\n", utf8(textOf(outputBox(main))).c_str());
  expect(taken, "the output box shows the typed name with \".exe\"");
  return failures ? 1 : 0;
}

// A control of the pack page at its place, shown or not (the page hides while a run goes on).
HWND packPageControl(HWND main, int left, int top, int width, int height) {
  HWND p = pages(main);
  if (!p) return nullptr;
  RECT want{left, top, left + width, top + height};
  for (HWND c = GetWindow(p, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(HWND_DESKTOP, p, reinterpret_cast<POINT*>(&r), 2);
    if (EqualRect(&r, &want)) return c;
  }
  return nullptr;
}

int expectSource(HWND main, const std::wstring& source, const std::wstring& output) {
  HWND sourceBox = packPageControl(main, 138, 40, 450, 25), outputBox = packPageControl(main, 138, 80, 450, 25);
  bool shown = waitFor([&] { return textOf(sourceBox) == source && textOf(outputBox) == output; }, 10000);
  std::printf("source: %s\noutput: %s\n", utf8(textOf(sourceBox)).c_str(), utf8(textOf(outputBox)).c_str());
  expect(shown, "the path boxes show the expected source and output");
  return failures ? 1 : 0;
}

int expectHint(HWND main, const std::wstring& begins) {
  HWND hint = packPageControl(main, 300, 320, 440, 24);
  expect(hint != nullptr, "the module hint found");
  bool shown = waitFor([&] {
    std::wstring text = textOf(hint);
    return begins.empty() ? text.empty() : text.rfind(begins, 0) == 0;
  }, 10000);
  std::printf("hint: \"%s\"\n", utf8(textOf(hint)).c_str());
  expect(shown, begins.empty() ? "the module hint is empty" : "the module hint shows the missing-module text");
  return failures ? 1 : 0;
}

// The program's balloon: a visible tool tip window of its process. A tool tip answers
// WM_GETTEXT with the text it shows. The process may show more than one tool tip at a time (a
// control's own, or the balloon while it is still being filled), so the search can ask for a text.
struct BalloonSearch {
  DWORD process;
  const std::wstring* text;  // any visible tool tip when null
  HWND found;
};

BOOL CALLBACK matchBalloon(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<BalloonSearch*>(param);
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (process != search->process || _wcsicmp(cls, TOOLTIPS_CLASSW) != 0 || !IsWindowVisible(hwnd)) return TRUE;
  if (search->text && textOf(hwnd) != *search->text) return TRUE;
  search->found = hwnd;
  return FALSE;
}

HWND shownBalloon(HWND main, const std::wstring* text = nullptr) {
  BalloonSearch search{0, text, nullptr};
  GetWindowThreadProcessId(main, &search.process);
  EnumWindows(matchBalloon, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Started before the drop: says when it is ready, then waits for the balloon.
int balloon(HWND main, const std::wstring& text) {
  expect(waitFor([&] { return shownBalloon(main) == nullptr; }, 10000), "no balloon shows before the drop");
  std::printf("waiting for the balloon\n");
  std::fflush(stdout);
  HWND tip = nullptr;
  bool shown = waitFor([&] { return (tip = shownBalloon(main, &text)) != nullptr; }, 30000);
  if (!shown) tip = shownBalloon(main);  // what shows instead, for the message
  RECT r{}, window{};
  if (tip) GetWindowRect(tip, &r);
  GetWindowRect(main, &window);
  std::printf("balloon shown at %ld,%ld of the window: \"%s\"\n", r.left - window.left, r.top - window.top,
              utf8(textOf(tip)).c_str());
  std::fflush(stdout);
  expect(shown, "the balloon shows the expected text");
  Sleep(1500);  // time for the screenshot
  expect(waitFor([&] { return shownBalloon(main) == nullptr; }, 10000), "the balloon hides itself");
  return failures ? 1 : 0;
}

int stopPausedRun(HWND main) {
  expect(captionShows(main, L"暂停"), "the run is paused");
  return stopAndConfirm(main);
}

int wholeFolder(HWND main, bool on) {
  HWND box = onPage(main, 136, 167, 140, 24), startSlide = onPage(main, 136, 248, 50, 25);
  bool ticked = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (ticked != on) expect(click(box), "\"打包同目录下所有文件\" clicked");
  expect(waitFor([&] { return (SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED) == on; }, 5000),
         on ? "the box is ticked" : "the box is unticked");
  expect(waitFor([&] { return (IsWindowEnabled(startSlide) != FALSE) == on; }, 5000),
         on ? "the start-slide box is enabled" : "the start-slide box is disabled");
  return failures ? 1 : 0;
}

// The module box as the page leaves it for the chosen source, ticked when asked for.
int useModule(HWND main) {
  HWND box = onPage(main, 300, 288, 385, 24);
  expect(box && IsWindowEnabled(box), "the module box is enabled: the module was found");
  if (SendMessageW(box, BM_GETCHECK, 0, 0) != BST_CHECKED) expect(click(box), "the module box clicked");
  expect(waitFor([&] { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 30000), "the module box is ticked");
  return failures ? 1 : 0;
}

// Types the start slide into its box, over what it held.
int typeStartSlide(HWND main, const std::wstring& number) {
  HWND box = onPage(main, 136, 248, 50, 25);
  expect(box && IsWindowEnabled(box), "the start-slide box is enabled");
  if (!box) return 1;
  expect(click(box), "the start-slide box clicked");
  SendMessageW(box, EM_SETSEL, 0, -1);
  typeText(number);
  expect(waitFor([&] { return textOf(box) == number; }, 30000), "the start-slide box holds the typed number");
  return failures ? 1 : 0;
}

int closeProgram(HWND main) {
  DWORD processId = 0;
  GetWindowThreadProcessId(main, &processId);
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
  expect(click(findChild(main, L"\u00D7")), "\"×\" clicked");
  expect(process && WaitForSingleObject(process, 15000) == WAIT_OBJECT_0, "the program ended");
  if (process) CloseHandle(process);
  return failures ? 1 : 0;
}

BOOL CALLBACK printChild(HWND child, LPARAM) {
  wchar_t cls[64] = {};
  GetClassNameW(child, cls, 64);
  RECT r;
  GetWindowRect(child, &r);
  HWND parent = GetParent(child);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  std::printf("%p in %p %s %ld,%ld %ldx%ld %s \"%s\"\n", static_cast<void*>(child), static_cast<void*>(parent),
              utf8(cls).c_str(), r.left, r.top, r.right - r.left, r.bottom - r.top,
              IsWindowVisible(child) ? "visible" : "hidden", utf8(textOf(child)).c_str());
  return TRUE;
}

// Every child window with its class, place and text, to see what the program shows.
int dump(HWND main) {
  EnumChildWindows(main, printChild, 0);
  return 0;
}

}  // namespace

int main() {
  auto [argc, argv, command, main] = startDriver();
  if (!main) return 1;
  if (command == L"dump") return dump(main);
  if (command == L"choose-source" && argc == 3) return chooseSource(main, argv[2]);
  if (command == L"pack-wait") return packAndWait(main);
  if (command == L"return") return returnToPackPage(main);
  if (command == L"pack-pause" && argc == 3) return packAndPause(main, argv[2]);
  if (command == L"resume-stop" && argc == 3) return resumeAndStop(main, argv[2]);
  if (command == L"refuse-no-output") return refuseWithoutOutput(main);
  if (command == L"close") return closeProgram(main);
  if (command == L"use-module") return useModule(main);
  if (command == L"start-slide" && argc == 3) return typeStartSlide(main, argv[2]);
  if (command == L"drag") return drag(main);
  if (command == L"slide") return slide(main);
  if (command == L"categories") return categories(main);
  if (command == L"choose-output" && argc == 3) return chooseOutput(main, argv[2]);
  if (command == L"expect-source" && argc == 4) return expectSource(main, argv[2], argv[3]);
  if (command == L"expect-hint" && argc == 3) return expectHint(main, argv[2]);
  if (command == L"balloon" && argc == 3) return balloon(main, argv[2]);
  if (command == L"stop") return stopPausedRun(main);
  if (command == L"whole-folder" && argc == 3) return wholeFolder(main, std::wstring(argv[2]) == L"on");
  std::printf("usage: driver choose-source PATH | pack-wait | return | pack-pause GATE | resume-stop GATE | refuse-no-output | drag | slide | categories | choose-output NAME | expect-source SOURCE OUTPUT | expect-hint TEXT | balloon TEXT | stop | whole-folder on|off | close | dump\n");
  return 2;
}
