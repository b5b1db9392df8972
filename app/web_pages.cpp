// The site page, the links and the counters: addresses from the site, the site box's loading bar,
// and the links whose press opens what their page shows.
#include "app/web_pages.h"

#include <algorithm>

#include "app/ad_pages.h"
#include "app/app.h"
#include "app/update_page.h"
#include "core/os/os.h"
#include "online/loading_bar.h"
#include "online/web_address.h"

namespace {

// A link whose caption writes an address out grows to show the whole caption on one line, as far
// as its page reaches.
void showCaption(App& app, ui::Hyperlink link, const std::string& caption) {
  link.setText(caption);
  constexpr int kPageWidth = 796;
  int needed = app.toolkit.desktop().textWidth(link.font(), caption) + 8;
  link.setWidth(std::min(std::max(link.width(), needed), kPageWidth - link.left()));
}

void fillSiteLinks(App& app) {
  WebPages& w = app.main->web;
  online::SiteAddresses site = app.online.addresses();
  const std::string& donation = app.online.donationAddress;
  bool hasSite = app.online.hasSite();
  w.超级链接框_论坛.setAddress(site.forum);
  showCaption(app, w.超级链接框_论坛, page_text::forumCaption(site.forum));
  w.超级链接框_论坛.setVisible(hasSite);
  w.超级链接框_浏览器打开广告2.setAddress(site.root);
  w.超级链接框_浏览器打开广告2.setVisible(hasSite);
  w.超级链接框_访问工作室.setAddress(site.root);
  showCaption(app, w.超级链接框_访问工作室, page_text::studioCaption(site.root));
  w.超级链接框_访问工作室.setVisible(hasSite);
  w.超级链接框_进入官网更新.setAddress(site.updateLink);
  w.超级链接框_赞助.setAddress(donation);
  showCaption(app, w.超级链接框_赞助, page_text::sponsorCaption(donation));
  w.超级链接框_赞助.setVisible(!donation.empty());
  w.超文本浏览框_统计.setAddress(site.startCounter);
  w.超文本浏览框_连接PPT统计.setAddress(site.secondStartCounter);
}

// The advertisement a box shows, when it is a web address; a link under the box opens it.
void openShownAdvertisement(App& app, ui::WebBrowser box) {
  if (std::optional<std::string> address = online::webAddress(box.address())) openInBrowser(app, *address);
}

}  // namespace

void bindWebPages(App& app) {
  MainWindow& w = *app.main;
  WebPages& web = w.web;
  fillSiteLinks(app);
  web.超文本浏览框_访问官网.on(ui::Event::kProgress, [&app](const ui::EventArgs& e) {
    app.main->标签_官网载入进度.setWidth(online::loadingBarWidth(e.value));
  });
  web.超文本浏览框_访问官网.on(ui::Event::kPageLoaded, [](const ui::EventArgs&) { os::trimWorkingSet(); });
  web.超级链接框_浏览器打开广告.onLeftPressed([&app] { openShownAdvertisement(app, app.main->web.超文本浏览框_显示广告); });
  w.progress.超级链接框_浏览器打开广告1.onLeftPressed(
      [&app] { openShownAdvertisement(app, app.main->progress.超文本浏览框_打包广告); });
  bindAdPages(app);
  bindUpdatePage(app);
}

void showSitePage(App& app) {
  if (!app.online.hasSite()) return;
  app.main->web.超文本浏览框_访问官网.setAddress(app.online.addresses().root);
}

void openInBrowser(App& app, const std::string& address) { app.toolkit.desktop().shellOpen(address, false); }
