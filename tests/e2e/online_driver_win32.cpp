// Drives Tervalo.exe's online pages as a person would, for the end-to-end run under Wine.
//   driver open CAPTION         the category item CAPTION: its page shows
//   driver open-ads             "广告": the ads page shows
//   driver update-latest        "检查更新": the page says the program is up to date, no update link
//   driver update-newer         "检查更新": the page says another version exists and shows the link
//   driver press-update-link    a click on "更新"
//   driver close                "×" ends the program, at once, with exit code 0
// Each prints where the window is, for the screenshots.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "driver_common_win32.h"

namespace {

using namespace e2e;

// A visible window anywhere below root with exactly this text.
struct TextSearch {
  const wchar_t* text;
  HWND found;
};

BOOL CALLBACK matchText(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<TextSearch*>(param);
  if (!IsWindowVisible(child) || textOf(child) != search->text) return TRUE;
  search->found = child;
  return FALSE;
}

HWND findShown(HWND root, const wchar_t* text) {
  TextSearch search{text, nullptr};
  EnumChildWindows(root, matchText, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The page control, its text the current page's title; the one child at its place.
std::wstring currentPage(HWND main) { return textOf(findChild(main, nullptr, RECT{2, 104, 798, 598})); }

constexpr const wchar_t* kChecking = L"正在检查更新中...请稍后...";
constexpr const wchar_t* kLatest = L"已经是最新版本，无需更新";
constexpr const wchar_t* kOtherVersion = L"当前不是最新版本，更新请点击下方的更新按钮";
constexpr const wchar_t* kUpdateLink = L"更新";

int openAds(HWND main) {
  expect(clickCategory(main, L"广告") && waitFor([&] { return currentPage(main) == L"广告"; }, 5000),
         "\"广告\" shows the ads page");
  return failures ? 1 : 0;
}

// The category's page has the item's caption as its title, but for the site's.
int openPage(HWND main, const std::wstring& caption) {
  std::wstring title = caption == L"访问官网" ? L"官网" : caption;
  bool shown = clickCategory(main, caption.c_str()) && waitFor([&] { return currentPage(main) == title; }, 5000);
  expect(shown, ("\"" + utf8(caption) + "\" shows its page").c_str());
  return failures ? 1 : 0;
}

int checkForUpdate(HWND main, bool newer) {
  expect(clickCategory(main, L"检查更新") && waitFor([&] { return currentPage(main) == L"检查更新"; }, 5000),
         "\"检查更新\" shows the update page");
  const wchar_t* outcome = newer ? kOtherVersion : kLatest;
  bool ended = waitFor([&] { return findShown(main, outcome) != nullptr; }, 30000);
  expect(ended, newer ? "the page says another version exists" : "the page says the program is up to date");
  expect(findShown(main, kChecking) == nullptr, "the checking text is gone");
  // The link shows only for another version; a hidden window is not drawn.
  bool link = waitFor([&] { return findShown(main, kUpdateLink) != nullptr; }, newer ? 5000 : 500);
  expect(link == newer, newer ? "the update link shows" : "no update link");
  return failures ? 1 : 0;
}

int pressUpdateLink(HWND main) {
  HWND link = findShown(main, kUpdateLink);
  expect(link != nullptr, "the update link found");
  expect(click(link), "the update link clicked");
  return failures ? 1 : 0;
}

int closeProgram(HWND main) {
  DWORD processId = 0;
  GetWindowThreadProcessId(main, &processId);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  expect(click(findChild(main, L"\u00D7")), "\"×\" clicked");
  // Nothing the program waits for on the network holds up its end.
  bool ended = process && WaitForSingleObject(process, 5000) == WAIT_OBJECT_0;
  expect(ended, "the program ended within 5 seconds");
  DWORD code = 1;
  if (ended) GetExitCodeProcess(process, &code);
  expect(ended && code == 0, "exit code 0");
  if (process) CloseHandle(process);
  return failures ? 1 : 0;
}

}  // namespace

int main() {
  auto [argc, argv, command, main] = startDriver();
  if (!main) return 1;
  printWindowPlace(main);
  if (command == L"open" && argc == 3) return openPage(main, argv[2]);
  if (command == L"open-ads") return openAds(main);
  if (command == L"update-latest") return checkForUpdate(main, false);
  if (command == L"update-newer") return checkForUpdate(main, true);
  if (command == L"press-update-link") return pressUpdateLink(main);
  if (command == L"close") return closeProgram(main);
  std::printf("usage: driver open CAPTION | open-ads | update-latest | update-newer | press-update-link | close\n");
  return 2;
}
