// The web, update and text pages' controls: places, looks and first states.
#include "app/main_window.h"
#include "app/web_pages.h"
#include "online/update_bar.h"
#include "online/update_check.h"

using ui::Kind;
using ui::rgb;

// Each of these nineteen members is named in webPagesTemplate below. A member added here needs a
// control of the same name there, and renaming a control means changing both places.
WebPages::WebPages(ui::Window& w)
    : UI_BIND(w, 超文本浏览框_访问官网),
      UI_BIND(w, 超级链接框_浏览器打开广告2),
      UI_BIND(w, 标签_检查更新),
      UI_BIND(w, 超级链接框_进入官网更新),
      UI_BIND(w, 标签_检查更新进度条),
      UI_BIND(w, 时钟_检查更新进度条),
      UI_BIND(w, 编辑框_更新介绍),
      UI_BIND(w, 标签_帮助),
      UI_BIND(w, 标签_赞助),
      UI_BIND(w, 超级链接框_赞助),
      UI_BIND(w, 标签_关于),
      UI_BIND(w, 超级链接框_访问工作室),
      UI_BIND(w, 标签_广告标题),
      UI_BIND(w, 超文本浏览框_显示广告),
      UI_BIND(w, 超级链接框_浏览器打开广告),
      UI_BIND(w, 超级链接框_论坛),
      UI_BIND(w, 超文本浏览框_统计),
      UI_BIND(w, 超文本浏览框_连接PPT统计),
      UI_BIND(w, 超文本浏览框_打包统计) {}

namespace {

// Grey is the text colour of the change log and the help page; black is that of the sponsorship
// and about pages.
constexpr ui::Colour kTextGrey = rgb(96, 96, 96);
constexpr ui::Colour kBlack = rgb(0, 0, 0);
// Links to the site and the advertisements, and the update link.
constexpr ui::Colour kLinkBlue = rgb(0, 136, 255);
// The light blue links darken on hover; only the update link turns grey instead.
constexpr ui::Colour kLinkBlueHover = rgb(0, 96, 192);
constexpr ui::Colour kUpdateLinkHover = rgb(192, 192, 192);
// The sponsorship and studio links.
constexpr ui::Colour kLinkDeepBlue = rgb(0, 0, 255);
// Unlike the light blue links, the deep blue ones lighten on hover.
constexpr ui::Colour kLinkDeepBlueHover = rgb(51, 153, 255);

// Every link gets its colours and font height here, and the caller chains page, place and text.
// The sponsorship, studio and forum links get no text in the template, because showCaption writes
// their captions from the site's addresses and widens them to fit.
ui::ControlSpec link(std::string_view name, ui::Colour normal, ui::Colour hover, int fontHeight) {
  return ui::control(Kind::kHyperlink, name).linkColours(normal, hover).fontHeight(fontHeight);
}

// A page of text that wraps at its width.
ui::ControlSpec textPage(std::string_view name, std::string_view pages, int page, int left, int top,
                         ui::Colour colour, std::string_view text) {
  // The three text labels share one 711 by 424 box and font height 14; they differ only in their
  // corner, colour and text.
  return ui::control(Kind::kLabel, name).in(pages, page).at(left, top, 711, 424).textColour(colour).fontHeight(14).text(
      text);
}

}  // namespace

// The timer and the three counter boxes take no page, and the counters stand 64 pixels apart along
// the top, hidden. An interval of 0 keeps the busy bar still until startUpdateCheck sets 10 ms
// ticks; finishUpdateCheck sets 0 again. The update link stays hidden until an outcome that shows
// it.
std::vector<ui::ControlSpec> webPagesTemplate(std::string_view pages) {
  return {
      // The site page; its loading bar is part of the main window's template.
      ui::control(Kind::kWebBrowser, "超文本浏览框_访问官网").in(pages, kSitePage).at(7, 33, 780, 430),
      link("超级链接框_浏览器打开广告2", kLinkBlue, kLinkBlueHover, 12)
          .in(pages, kSitePage)
          .at(238, 470, 302, 20)
          .text(page_text::kOpenInBrowser),

      // The update page: the busy bar starts 50 wide and is reset by each check.
      ui::control(Kind::kLabel, "标签_检查更新")
          .in(pages, kUpdatePage)
          .at(112, 64, 471, 24)
          .fontHeight(12)
          .text(update_text::kChecking),
      link("超级链接框_进入官网更新", kLinkBlue, kUpdateLinkHover, 12)
          .in(pages, kUpdatePage)
          .at(259, 104, 32, 24)
          .text(page_text::kUpdateLink)
          .hidden(),
      ui::control(Kind::kLabel, "标签_检查更新进度条")
          .in(pages, kUpdatePage)
          .at(online::kUpdateBarStart.left, 215, 50, 24)
          .gradient(ui::kGradientLeftToRight, rgb(250, 250, 250), rgb(223, 239, 255), rgb(250, 250, 250)),
      ui::control(Kind::kTimer, "时钟_检查更新进度条").interval(0),

      // The text pages.
      ui::control(Kind::kEditBox, "编辑框_更新介绍")
          .in(pages, kChangeLogPage)
          .at(30, 48, 730, 400)
          .readOnly()
          .multiLine()
          .sunken()
          .textColour(kTextGrey)
          .fontHeight(14)
          .text(page_text::changeLog()),
      textPage("标签_帮助", pages, kHelpPage, 47, 40, kTextGrey, page_text::help()),
      textPage("标签_赞助", pages, kSponsorPage, 32, 48, kBlack, page_text::sponsorship()),
      link("超级链接框_赞助", kLinkDeepBlue, kLinkDeepBlueHover, 12).in(pages, kSponsorPage).at(30, 144, 704, 24),
      textPage("标签_关于", pages, kAboutPage, 32, 40, kBlack, page_text::about()),
      link("超级链接框_访问工作室", kLinkDeepBlue, kLinkDeepBlueHover, 14).in(pages, kAboutPage).at(24, 176, 284, 24),

      // The ads page; its loading bar is part of the main window's template.
      ui::control(Kind::kLabel, "标签_广告标题").in(pages, kAdsPage).at(10, 15, 712, 20).fontHeight(12),
      ui::control(Kind::kWebBrowser, "超文本浏览框_显示广告").in(pages, kAdsPage).at(7, 50, 780, 420),
      link("超级链接框_浏览器打开广告", kLinkBlue, kLinkBlueHover, 12)
          .in(pages, kAdsPage)
          .at(240, 472, 302, 20)
          .text(page_text::kOpenInBrowser),

      link("超级链接框_论坛", kLinkBlue, kLinkBlueHover, 12).in(pages, kPackPage).at(152, 453, 470, 20),

      ui::control(Kind::kWebBrowser, "超文本浏览框_统计").at(432, 32, 64, 24).hidden(),
      ui::control(Kind::kWebBrowser, "超文本浏览框_连接PPT统计").at(496, 32, 64, 24).hidden(),
      ui::control(Kind::kWebBrowser, "超文本浏览框_打包统计").at(560, 32, 64, 24).hidden(),
  };
}
