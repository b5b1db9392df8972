// Choosing and showing advertisements; their pages' loading bar and titles; the pack counter.
#include "app/ad_pages.h"

#include "app/app.h"
#include "core/os/os.h"
#include "online/ad_choice.h"
#include "online/loading_bar.h"

namespace {

// The calling thread waits for the choice; loadPackPageAd calls it on the pack run's thread,
// loadAdsPageAd on a worker.
online::AdPageChange chooseFor(App& app, online::AdPage page) {
  return online::chooseAdvertisement(*app.online.network, app.online.siteHost, page, os::tickCount);
}

// Applies a load's result on the user-interface thread, unless a newer load superseded it.
void showAdvertisement(App& app, const online::Generation& loads, std::uint64_t generation, ui::Label title,
                       ui::WebBrowser box, online::AdPageChange change) {
  // loads is captured by reference, so its Generation must outlive every posted task; title, box
  // and the moved change travel with the task.
  app.toolkit.backend().post([&loads, generation, title, box, change = std::move(change)]() mutable {
    // A later startNew has moved the generation on, so this older result is dropped instead of
    // overwriting the newer one.
    if (!loads.isCurrent(generation)) return;
    // Either part may be absent; a change with neither leaves the page as it is.
    if (change.title) title.setText(*change.title);
    if (change.address) box.setAddress(*change.address);
  });
}

}  // namespace

void bindAdPages(App& app) {
  MainWindow& w = *app.main;
  w.web.超文本浏览框_显示广告.on(ui::Event::kProgress, [&app](const ui::EventArgs& e) {
    app.main->标签_广告载入进度.setWidth(online::loadingBarWidth(e.value));
  });
  w.web.超文本浏览框_显示广告.on(ui::Event::kPageLoaded, [&app](const ui::EventArgs&) {
    WebPages& web = app.main->web;
    web.标签_广告标题.setText(web.超文本浏览框_显示广告.pageTitle());
    os::trimWorkingSet();
  });
  w.progress.超文本浏览框_打包广告.on(ui::Event::kPageLoaded, [&app](const ui::EventArgs&) {
    PackProgressPage& page = app.main->progress;
    page.标签_打包广告标题.setText(page.超文本浏览框_打包广告.pageTitle());
    os::trimWorkingSet();
  });
}

void loadAdsPageAd(App& app) {
  // The generation is taken here, before the worker starts, so a later call supersedes this one
  // even if its worker finishes first.
  std::uint64_t generation = app.online.adsPageLoads.startNew();
  // The worker holds app by reference; OnlineState::stop joins the workers at exit.
  app.online.workers.start([&app, generation] {
    WebPages& web = app.main->web;
    showAdvertisement(app, app.online.adsPageLoads, generation, web.标签_广告标题, web.超文本浏览框_显示广告,
                      chooseFor(app, online::AdPage::kAdsPage));
  });
}

void loadPackPageAd(App& app) {
  std::uint64_t generation = app.online.packPageLoads.startNew();
  PackProgressPage& page = app.main->progress;
  showAdvertisement(app, app.online.packPageLoads, generation, page.标签_打包广告标题, page.超文本浏览框_打包广告,
                    chooseFor(app, online::AdPage::kPackProgressPage));
}

void countPackRun(App& app) {
  std::string counter = app.online.addresses().packCounter;
  // The box loads again on every run, also when the address is the one it holds.
  if (!counter.empty()) app.main->web.超文本浏览框_打包统计.setAddress(counter);
}
