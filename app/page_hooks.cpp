// The category and pack pages' work from the designer, the online pages and the os layer, wired in.
#include "app/page_hooks.h"

#include "app/ad_pages.h"
#include "app/app.h"
#include "app/update_page.h"
#include "app/web_pages.h"
#include "core/os/os.h"

namespace {

// The look the preview window draws; the look it starts with while there is none.
const PlayerAppearance& previewAppearance(App& app) {
  static const PlainPlayerAppearance startLook;
  if (app.designer) return app.designer->look();
  return startLook;
}

}  // namespace

PageHooks defaultPageHooks() {
  PageHooks hooks;
  hooks.leaveSkinPage = [](App& app) {
    if (app.designer) app.designer->leaveSkinPage();
  };
  hooks.showSkinPage = [](App& app) {
    if (app.designer) app.designer->showSkinPage();
  };
  hooks.showSitePage = showSitePage;
  hooks.startUpdateCheck = startUpdateCheck;
  hooks.playerAppearance = previewAppearance;
  hooks.beforePackSteps = [](App& app) {
    loadPackPageAd(app);
    countPackRun(app);
  };
  hooks.programFolder = os::programFolder;
  hooks.tempFolder = os::tempFolder;
  return hooks;
}
