// The pages that show the vendor's site, advertisements, the update check and fixed texts (pages
// 2 to 8 of 高级选择夹1), the hidden counter boxes, and the links that open pages in the browser.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "online/page_texts.h"
#include "online/site_addresses.h"
#include "ui/window.h"

struct App;

struct WebPages {
  explicit WebPages(ui::Window& window);
  // The site page.
  ui::WebBrowser 超文本浏览框_访问官网;
  ui::Hyperlink 超级链接框_浏览器打开广告2;
  // The update page.
  ui::Label 标签_检查更新;
  ui::Hyperlink 超级链接框_进入官网更新;
  ui::Label 标签_检查更新进度条;
  ui::Timer 时钟_检查更新进度条;
  // The text pages.
  ui::EditBox 编辑框_更新介绍;
  ui::Label 标签_帮助;
  ui::Label 标签_赞助;
  ui::Hyperlink 超级链接框_赞助;
  ui::Label 标签_关于;
  ui::Hyperlink 超级链接框_访问工作室;
  // The ads page.
  ui::Label 标签_广告标题;
  ui::WebBrowser 超文本浏览框_显示广告;
  ui::Hyperlink 超级链接框_浏览器打开广告;
  // The forum link of the pack page.
  ui::Hyperlink 超级链接框_论坛;
  // Hidden boxes whose loads count program starts and pack runs.
  ui::WebBrowser 超文本浏览框_统计;
  ui::WebBrowser 超文本浏览框_连接PPT统计;
  ui::WebBrowser 超文本浏览框_打包统计;
};

// The controls of these pages (children of the page control pageControl), the forum link of the
// pack page and the counter boxes. Addresses and the captions that write them out come from the
// site when the window loads (bindWebPages), so the template holds none.
std::vector<ui::ControlSpec> webPagesTemplate(std::string_view pageControl);

// Gives the links and counters their addresses from the site, before the window is created (so
// that the counter boxes load as they are created), and binds the pages' handlers. Links to a
// site that is not there hide.
void bindWebPages(App& app);

// Opening the site category: the site box loads the site's root anew.
void showSitePage(App& app);

// Hands an address to the shell's "open" verb, so that the default browser shows it; the outcome
// is not looked at.
void openInBrowser(App& app, const std::string& address);
