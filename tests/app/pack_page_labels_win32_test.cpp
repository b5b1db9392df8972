// Every text of the pack page and of the skin page fits its control on one line, measured with the
// real fonts as the Win32 backend draws them: labels through DrawTextRun as the painter calls it,
// check boxes through the button's own ideal size.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/pack_page.h"
#include "app/pack_progress_page.h"
#include "app/site.h"
#include "app/source_selection.h"
#include "core/pack/pack_options.h"
#include "designer/skin_page.h"
#include "ui/win32/win32_ui.h"

namespace {

using ui::Kind;
using ui::win32ui::fontFor;
using ui::win32ui::wide;

struct Shown {
  std::string name;
  Kind kind;
  std::string text;
  ui::Font font;
  int width;
  int height;
};

// Names and texts are GBK; reports are read as UTF-8.
std::string utf8(const std::string& gbkText) {
  std::wstring w = wide(gbkText);
  int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// The texts a page shows in labels and check boxes: the template's own, and the pack page's hint
// label with each text it can be given.
std::vector<Shown> shownTexts(const std::vector<ui::ControlSpec>& specs) {
  std::vector<Shown> out;
  for (const ui::ControlSpec& spec : specs) {
    if (spec.kind != Kind::kLabel && spec.kind != Kind::kTransparentLabel && spec.kind != Kind::kCheckBox) continue;
    const ui::ControlProps& p = spec.props;
    if (spec.name == "标签_打包模块提示") {
      // With the site's address in it, as a distributor's build shows it (a host of common length
      // where this build has none).
      const std::string host = siteHost().empty() ? std::string("www.example.com") : siteHost();
      for (int kind : {kModuleKindPpt, kModuleKindPptx}) {
        out.push_back({spec.name, spec.kind, missingModuleText(kind, host), p.font, p.width, p.height});
      }
      continue;
    }
    if (!p.text.empty()) out.push_back({spec.name, spec.kind, p.text, p.font, p.width, p.height});
  }
  return out;
}

// Real measurements need the Chinese fonts the program's faces map to, and a check box needs a
// display. Without them (a plain Wine prefix, no X server) the test skips; the end-to-end harness
// runs it with both and sets TERVALO_NEED_FONTS so that it cannot skip there.
struct PackPageLabels : ::testing::Test {
  HDC dc = CreateCompatibleDC(nullptr);
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);

  void SetUp() override {
    InitCommonControls();
    std::string missing;
    if (!parent) missing = "no window can be made (no display)";
    if (missing.empty() && !hasChineseGlyphs()) missing = "\"微软雅黑\" has no Chinese glyphs in this prefix";
    if (missing.empty()) return;
    if (std::getenv("TERVALO_NEED_FONTS")) FAIL() << missing;
    GTEST_SKIP() << missing;
  }
  void TearDown() override {
    if (parent) DestroyWindow(parent);
    DeleteDC(dc);
  }

  bool hasChineseGlyphs() {
    HGDIOBJ old = SelectObject(dc, fontFor(ui::Font{}));
    WORD glyph = 0;
    GetGlyphIndicesW(dc, L"文", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, old);
    return glyph != 0xFFFF;
  }

  // The text's extent on one line, and the box DrawTextRun fills when it wraps it into width, with
  // the flags the painter uses for left-aligned labels.
  SIZE extent(const Shown& s) {
    std::wstring text = wide(s.text);
    HGDIOBJ old = SelectObject(dc, fontFor(s.font));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    return size;
  }
  RECT wrapped(const Shown& s) {
    std::wstring text = wide(s.text);
    HGDIOBJ old = SelectObject(dc, fontFor(s.font));
    RECT r{0, 0, s.width, s.height};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(dc, old);
    return r;
  }
  // The size the check box itself asks for to show its box and its whole text.
  SIZE checkBoxIdeal(const Shown& s) {
    HWND box = CreateWindowExW(0, L"BUTTON", wide(s.text).c_str(), WS_CHILD | BS_AUTOCHECKBOX, 0, 0, s.width,
                               s.height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(s.font)), FALSE);
    SIZE ideal{};
    SendMessageW(box, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
    DestroyWindow(box);
    return ideal;
  }

  void expectEveryTextFits(const std::vector<Shown>& shown) {
    for (const Shown& s : shown) {
      const std::string name = utf8(s.name), text = utf8(s.text);
      SIZE one = extent(s);
      if (s.kind == Kind::kCheckBox) {
        SIZE ideal = checkBoxIdeal(s);
        ASSERT_GT(ideal.cx, one.cx) << name << ": the check box reports no ideal size";
        std::printf("%s: %ld of %d wide (check box)\n", name.c_str(), ideal.cx, s.width);
        EXPECT_LE(ideal.cx, s.width) << name << " cuts \"" << text << "\"";
        EXPECT_LE(one.cy, s.height) << name;
        continue;
      }
      RECT r = wrapped(s);
      std::printf("%s: %ld of %d wide, %ld of %d high\n", name.c_str(), one.cx, s.width, r.bottom, s.height);
      EXPECT_LE(one.cx, s.width) << name << " wraps \"" << text << "\"";
      EXPECT_EQ(r.bottom, one.cy) << name << " takes more than one line";
      EXPECT_LE(r.bottom, s.height) << name << " is lower than its line";
    }
  }
};

TEST_F(PackPageLabels, EveryTextFitsItsControlOnOneLine) {
  std::vector<Shown> shown = shownTexts(packPageTemplate("高级选择夹1", 0));
  ASSERT_GE(shown.size(), 15u);
  expectEveryTextFits(shown);
}

TEST_F(PackPageLabels, EveryTextOfTheSkinPageFitsItsControlOnOneLine) {
  std::vector<Shown> shown = shownTexts(skinPageTemplate("高级选择夹1", 1));
  ASSERT_GE(shown.size(), 20u);
  expectEveryTextFits(shown);
}

TEST_F(PackPageLabels, TheProgressCaptionsEndLeftOfTheLinkDrawnOverTheirBox) {
  std::vector<ui::ControlSpec> specs = packProgressPageTemplate("高级选择夹1", 9);
  auto spec = [&](std::string_view name) {
    return *std::find_if(specs.begin(), specs.end(), [&](const ui::ControlSpec& c) { return c.name == name; });
  };
  const ui::ControlProps caption = spec("标签_打包进度提示").props, link = spec("超级链接框_浏览器打开广告1").props;
  for (std::string_view text : {progress_text::kPacking, progress_text::kPaused, pack_text::kFinished}) {
    Shown s{"标签_打包进度提示", Kind::kLabel, std::string(text), caption.font, caption.width, caption.height};
    SIZE one = extent(s);
    std::printf("%s: ends at %ld, the link starts at %d; %ld of %d high\n", utf8(s.text).c_str(),
                caption.left + one.cx, link.left, one.cy, caption.height);
    EXPECT_LT(caption.left + one.cx, link.left) << utf8(s.text) << " runs under the link";
    EXPECT_LE(one.cy, caption.height) << utf8(s.text) << " is cut at the bottom";
  }
}

}  // namespace
