// Drives Tervalo.exe's skin page as a person would, for the end-to-end run under Wine.
//   skin-driver open OFFSET            "皮肤设置": the preview shows, OFFSET pixels right of the main window
//   skin-driver place OFFSET           the preview stands OFFSET right of and 152 below the main window
//   skin-driver info TITLE AUTHOR      types the title and the author; the preview shows them
//   skin-driver skin INDEX             chooses entry INDEX of the skin list
//   skin-driver other-colour PICKER R G B   "其它颜色..." of a picker, the colour typed into the system's dialog
//   skin-driver swatch PICKER ROW COLUMN    a swatch of a picker's palette
//   skin-driver transparent PICKER     "透明" of a picker
//   skin-driver gradient bar|back INDEX     chooses a gradient direction
//   skin-driver opacity INDEX          chooses entry INDEX of the opacity list
//   skin-driver picture PATH           "浏览" on the picture page, PATH typed into the open dialog
//   skin-driver page TITLE             shows the inner page of that title
//   skin-driver esc                    Esc on the preview leaves it open
//   skin-driver leave                  "打包": the preview hides
//   skin-driver interface INDEX        chooses the pack page's interface mode; the skin category follows
//   skin-driver drag DX DY             drags the main window by its title
//   skin-driver minimise               "_": the preview hides with the main window and comes back with it
// PICKER: back, text, border, bar1, bar2, bar3, barback1, barback2, barback3.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver_common_win32.h"
#include "ui/colour_menu.h"

namespace {

using namespace e2e;
using ui::ColourMenuLayout;

// The inner page control of the skin page, in page coordinates of the main page control.
constexpr RECT kInnerPages{30, 208, 780, 368};
constexpr int kInnerHeader = 22;  // its header row; the pages' controls stand below it

// The visible child of parent whose top left corner is at left, top of parent's client area.
HWND childAt(HWND parent, int left, int top) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    if (r.left == left && r.top == top && IsWindowVisible(c)) return c;
  }
  return nullptr;
}

HWND innerPages(HWND main) { return findChild(pages(main), nullptr, kInnerPages); }

// A control of the current inner page, at its place in page coordinates.
HWND onInnerPage(HWND main, int left, int top) {
  HWND inner = innerPages(main);
  return inner ? childAt(inner, left, top + kInnerHeader) : nullptr;
}

bool previewShown(HWND main) {
  HWND preview = findPreview(main);
  return preview && IsWindowVisible(preview);
}

// Prints where the main window and the preview stand; checks the preview's place.
void checkPlace(HWND main, int offset) {
  HWND preview = findPreview(main);
  RECT m{}, p{};
  GetWindowRect(main, &m);
  if (preview) GetWindowRect(preview, &p);
  std::printf("main at %ld,%ld\npreview at %ld,%ld size %ldx%ld\n", m.left, m.top, p.left, p.top, p.right - p.left,
              p.bottom - p.top);
  std::fflush(stdout);
  char what[96];
  std::snprintf(what, sizeof what, "the preview stands %d right of and 152 below the main window", offset);
  expect(p.left - m.left == offset && p.top - m.top == 152, what);
  expect(p.right - p.left == 350 && p.bottom - p.top == 150, "the preview is 350 x 150");
}

// Clicks along the inner header row until the page of that title shows.
bool showInnerPage(HWND main, const std::wstring& title) {
  HWND inner = innerPages(main);
  if (!inner) return false;
  if (textOf(inner) == title) return true;
  RECT r;
  GetWindowRect(inner, &r);
  for (int x = 10; x < 400; x += 20) {
    clickAt(r.left + x, r.top + kInnerHeader / 2);
    if (waitFor([&] { return textOf(inner) == title; }, 300)) return true;
  }
  return false;
}

struct PickerPlace {
  const wchar_t* name;
  const wchar_t* page;
  int left, top;
};

constexpr PickerPlace kPickers[] = {
    {L"back", L" 颜色设置 ", 120, 72},        {L"text", L" 颜色设置 ", 330, 72},
    {L"border", L" 颜色设置 ", 540, 72},      {L"bar1", L" 进度条设置 ", 188, 27},
    {L"bar2", L" 进度条设置 ", 334, 27},      {L"bar3", L" 进度条设置 ", 480, 27},
    {L"barback1", L" 进度条设置 ", 188, 72},  {L"barback2", L" 进度条设置 ", 334, 72},
    {L"barback3", L" 进度条设置 ", 480, 72},
};

// Opens a picker's popup; the popup, or null.
HWND openPicker(HWND main, const std::wstring& name) {
  for (const PickerPlace& p : kPickers) {
    if (name != p.name) continue;
    expect(showInnerPage(main, p.page), "the picker's page shows");
    HWND picker = onInnerPage(main, p.left, p.top);
    expect(picker && IsWindowEnabled(picker), "the picker is there and enabled");
    if (!picker) return nullptr;
    click(picker);
    HWND popup = nullptr;
    waitFor([&] { return (popup = FindWindowW(L"TervaloColourMenu", nullptr)) && IsWindowVisible(popup); }, 5000);
    expect(popup != nullptr, "the picker's popup shows");
    return popup;
  }
  expect(false, "a picker of that name");
  return nullptr;
}

void clickInPopup(HWND popup, ColourMenuLayout::Box box) {
  POINT at{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  ClientToScreen(popup, &at);
  clickAt(at.x, at.y);
}

bool popupGone() {
  return waitFor([] { return FindWindowW(L"TervaloColourMenu", nullptr) == nullptr; }, 5000);
}

// Replaces an edit box's text by clicking into it, deleting what it holds and typing.
void retype(HWND edit, const std::wstring& text) {
  click(edit);
  pressKey(VK_END);
  for (int i = 0; i < 8; ++i) pressKey(VK_BACK);
  typeText(text);
  Sleep(200);
}

int otherColour(HWND main, const std::wstring& picker, int r, int g, int b) {
  HWND popup = openPicker(main, picker);
  if (!popup) return 1;
  clickInPopup(popup, ColourMenuLayout::textRowBox(0));
  expect(popupGone(), "the popup closed");
  HWND dialog = findDialog(nullptr);
  expect(dialog != nullptr, "the system's colour dialog shows");
  if (!dialog) return 1;
  Sleep(500);
  // The dialog's red, green and blue boxes.
  const int ids[] = {706, 707, 708};
  const int values[] = {r, g, b};
  for (int i = 0; i < 3; ++i) {
    HWND edit = GetDlgItem(dialog, ids[i]);
    expect(edit != nullptr, "a colour box of the dialog");
    if (edit) retype(edit, std::to_wstring(values[i]));
  }
  expect(click(GetDlgItem(dialog, IDOK)), "OK clicked");
  expect(waitFor([&] { return !IsWindow(dialog); }, 5000), "the dialog closed");
  return failures ? 1 : 0;
}

int swatch(HWND main, const std::wstring& picker, int row, int column) {
  HWND popup = openPicker(main, picker);
  if (!popup) return 1;
  clickInPopup(popup, ColourMenuLayout::swatchBox(row, column));
  expect(popupGone(), "the popup closed");
  return failures ? 1 : 0;
}

int transparent(HWND main, const std::wstring& picker) {
  HWND popup = openPicker(main, picker);
  if (!popup) return 1;
  clickInPopup(popup, ColourMenuLayout::textRowBox(1));
  expect(popupGone(), "the popup closed");
  return failures ? 1 : 0;
}

// Opens a drop-down list and walks to entry index with the keyboard.
bool chooseInList(HWND list, int index) {
  if (!list) return false;
  click(list);
  Sleep(300);
  pressKey(VK_HOME);
  for (int i = 0; i < index; ++i) pressKey(VK_DOWN);
  pressKey(VK_RETURN);
  return waitFor([&] { return SendMessageW(list, CB_GETCURSEL, 0, 0) == index; }, 3000);
}

int skin(HWND main, int index) {
  expect(showInnerPage(main, L" 颜色设置 "), "the colour page shows");
  expect(chooseInList(onInnerPage(main, 120, 27), index), "the skin entry is chosen");
  return failures ? 1 : 0;
}

int opacity(HWND main, int index) {
  expect(showInnerPage(main, L" 颜色设置 "), "the colour page shows");
  expect(chooseInList(onInnerPage(main, 330, 27), index), "the opacity entry is chosen");
  return failures ? 1 : 0;
}

int minimise(HWND main) {
  expect(previewShown(main), "the preview shows");
  expect(click(findChild(main, L"_")), "\"_\" clicked");
  expect(waitFor([&] { return IsIconic(main) != FALSE; }, 5000), "the main window is minimised");
  expect(waitFor([&] { return !previewShown(main); }, 5000), "the preview hides with it");
  ShowWindow(main, SW_RESTORE);
  SetForegroundWindow(main);
  expect(waitFor([&] { return !IsIconic(main) && previewShown(main); }, 5000), "restored, the preview shows again");
  return failures ? 1 : 0;
}

int gradient(HWND main, const std::wstring& which, int index) {
  expect(showInnerPage(main, L" 进度条设置 "), "the bar page shows");
  expect(chooseInList(onInnerPage(main, 614, which == L"bar" ? 27 : 72), index), "the direction is chosen");
  return failures ? 1 : 0;
}

int info(HWND main, const std::wstring& title, const std::wstring& author) {
  expect(showInnerPage(main, L" 信息设置 "), "the information page shows");
  HWND titleBox = onInnerPage(main, 120, 72);
  HWND authorBox = onInnerPage(main, 440, 72);
  HWND preview = findPreview(main);
  expect(titleBox && authorBox && preview, "the two boxes and the preview");
  if (!titleBox || !authorBox || !preview) return 1;
  click(titleBox);
  expect(waitFor([&] { return textOf(titleBox).empty(); }, 3000), "the title's placeholder leaves on focus");
  typeText(title);
  click(authorBox);
  expect(waitFor([&] { return textOf(authorBox).empty(); }, 3000), "the author's placeholder leaves on focus");
  typeText(author);
  click(titleBox);  // the author box loses the focus and keeps its text
  // The preview's drawing is named by the title it shows.
  HWND drawing = childAt(preview, 0, 0);
  expect(waitFor([&] { return textOf(drawing) == title; }, 3000), "the preview shows the title");
  expect(textOf(titleBox) == title && textOf(authorBox) == author, "the boxes keep what was typed");
  return failures ? 1 : 0;
}

int picture(HWND main, const std::wstring& path) {
  expect(showInnerPage(main, L" 底图设置 "), "the picture page shows");
  expect(click(onInnerPage(main, 560, 74)), "\"浏览\" clicked");
  if (!typeIntoFileDialog(path, "the open dialog appeared")) return 1;
  expect(waitFor([&] { return textOf(onInnerPage(main, 120, 74)) == path; }, 5000), "the path box shows the picture");
  return failures ? 1 : 0;
}

int escape(HWND main) {
  HWND preview = findPreview(main);
  if (!preview) return 1;
  RECT r;
  GetWindowRect(preview, &r);
  clickAt(r.left + 300, r.top + 130);
  pressKey(VK_ESCAPE);
  Sleep(700);
  expect(IsWindow(preview) && IsWindowVisible(preview), "Esc leaves the preview open");
  return failures ? 1 : 0;
}

int interfaceMode(HWND main, int index) {
  expect(clickCategory(main, L"打包") && waitFor([&] { return currentPage(main) == L"打包"; }, 5000),
         "the pack page shows");
  expect(chooseInList(childAt(pages(main), 136, 288), index), "the interface mode is chosen");
  HWND item = findChild(categoryStrip(main), L"皮肤设置");
  expect(item != nullptr, "the skin category's item");
  bool enabled = item && IsWindowEnabled(item);
  std::printf("skin category %s\n", enabled ? "enabled" : "disabled");
  expect(enabled == (index == 0), "the hidden interface greys the skin category, the standard one not");
  if (!enabled) {
    clickCategory(main, L"皮肤设置");
    Sleep(500);
    expect(currentPage(main) == L"打包" && !previewShown(main), "the greyed item opens nothing");
  }
  return failures ? 1 : 0;
}

int drag(HWND main, int dx, int dy) {
  RECT title;
  GetWindowRect(findChild(main, L"Tervalo1.7 - Korvel\u5DE5\u4F5C\u5BA4"), &title);
  expect(dragsWindow(main, POINT{title.left + 40, title.top + 9}, dx, dy), "dragging the title moves the window");
  return failures ? 1 : 0;
}

}  // namespace

int main() {
  auto [argc, argv, command, main] = startDriver();
  auto number = [&](int i) { return i < argc ? std::wcstol(argv[i], nullptr, 10) : 0; };
  if (!main) return 1;
  if (command == L"open" && argc == 3) {
    expect(clickCategory(main, L"皮肤设置"), "\"皮肤设置\" clicked");
    expect(waitFor([&] { return currentPage(main) == L"皮肤设置" && previewShown(main); }, 5000),
           "the skin page and the preview show");
    HWND preview = findPreview(main);
    expect(preview && !(GetWindowLongW(preview, GWL_EXSTYLE) & WS_EX_TOPMOST), "the preview is not topmost");
    checkPlace(main, static_cast<int>(number(2)));
    return failures ? 1 : 0;
  }
  if (command == L"place" && argc == 3) {
    checkPlace(main, static_cast<int>(number(2)));
    return failures ? 1 : 0;
  }
  if (command == L"info" && argc == 4) return info(main, argv[2], argv[3]);
  if (command == L"skin" && argc == 3) return skin(main, static_cast<int>(number(2)));
  if (command == L"other-colour" && argc == 6) {
    return otherColour(main, argv[2], static_cast<int>(number(3)), static_cast<int>(number(4)),
                       static_cast<int>(number(5)));
  }
  if (command == L"swatch" && argc == 5) return swatch(main, argv[2], static_cast<int>(number(3)), static_cast<int>(number(4)));
  if (command == L"transparent" && argc == 3) return transparent(main, argv[2]);
  if (command == L"opacity" && argc == 3) return opacity(main, static_cast<int>(number(2)));
  if (command == L"minimise") return minimise(main);
  if (command == L"gradient" && argc == 4) return gradient(main, argv[2], static_cast<int>(number(3)));
  if (command == L"picture" && argc == 3) return picture(main, argv[2]);
  if (command == L"page" && argc == 3) {
    expect(showInnerPage(main, argv[2]), "the inner page shows");
    return failures ? 1 : 0;
  }
  if (command == L"esc") return escape(main);
  if (command == L"leave") {
    expect(clickCategory(main, L"打包"), "\"打包\" clicked");
    expect(waitFor([&] { return currentPage(main) == L"打包" && !previewShown(main); }, 5000),
           "the pack page shows and the preview hides");
    return failures ? 1 : 0;
  }
  if (command == L"interface" && argc == 3) return interfaceMode(main, static_cast<int>(number(2)));
  if (command == L"drag" && argc == 4) return drag(main, static_cast<int>(number(2)), static_cast<int>(number(3)));
  std::printf("usage: skin-driver open OFFSET | place OFFSET | info TITLE AUTHOR | skin INDEX | "
              "other-colour PICKER R G B | swatch PICKER ROW COLUMN | transparent PICKER | gradient bar|back INDEX | "
              "opacity INDEX | picture PATH | page TITLE | esc | leave | interface INDEX | drag DX DY | minimise\n");
  return 2;
}
