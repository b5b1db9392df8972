// The update check's start, its outcome on the page, the busy bar and the update link.
#include "app/update_page.h"

#include "app/app.h"
#include "core/os/os.h"
#include "online/update_bar.h"
#include "online/update_check.h"

namespace {

constexpr int kBarTickMilliseconds = 10;

void placeBar(ui::Label bar, online::BarPlace place) {
  bar.setLeft(place.left);
  bar.setWidth(place.width);
}

// A check's outcome, on the user-interface thread, unless a newer check superseded it.
void finishUpdateCheck(App& app, std::uint64_t generation, const online::UpdateCheckResult& result) {
  if (!app.online.updateChecks.isCurrent(generation)) return;
  WebPages& w = app.main->web;
  w.标签_检查更新.setText(online::updateStatusText(result.outcome));
  // Only a version file that passed the blank test replaces the words of the last one.
  if (result.words) app.globals.updateInfo.set(*result.words);
  w.超级链接框_进入官网更新.setVisible(online::showsUpdateLink(result.outcome));
  w.时钟_检查更新进度条.setInterval(0);
  placeBar(w.标签_检查更新进度条, online::kUpdateBarStart);
  os::trimWorkingSet();
}

}  // namespace

void bindUpdatePage(App& app) {
  WebPages& w = app.main->web;
  w.时钟_检查更新进度条.on(ui::Event::kTick, [&app](const ui::EventArgs&) { animateUpdateBar(app); });
  w.超级链接框_进入官网更新.onLeftPressed([&app] { openUpdateLink(app); });
}

void startUpdateCheck(App& app) {
  WebPages& w = app.main->web;
  std::uint64_t generation = app.online.updateChecks.startNew();
  w.超级链接框_进入官网更新.setVisible(false);
  w.标签_检查更新.setText(update_text::kChecking);
  // The bar starts again from its home, also when an earlier check left it moving.
  placeBar(w.标签_检查更新进度条, online::kUpdateBarStart);
  w.时钟_检查更新进度条.setInterval(kBarTickMilliseconds);
  app.online.workers.start([&app, generation] {
    online::UpdateCheckResult result = online::checkForUpdate(*app.online.network, app.online.siteHost);
    app.toolkit.backend().post([&app, generation, result = std::move(result)] { finishUpdateCheck(app, generation, result); });
  });
}

void animateUpdateBar(App& app) {
  ui::Label bar = app.main->web.标签_检查更新进度条;
  placeBar(bar, online::nextUpdateBarPlace({bar.left(), bar.width()}));
}

void openUpdateLink(App& app) {
  std::optional<std::vector<std::string>> info = app.globals.updateInfo.get();
  if (!info) return;
  if (std::optional<std::string> address = online::updateAddress(*info)) openInBrowser(app, *address);
}
