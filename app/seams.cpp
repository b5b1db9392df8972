// The start-up work of the preview, the ads page and the category bar, wired into the application shell.
#include "app/ad_pages.h"
#include "app/app.h"
#include "app/category_bar_handlers.h"

StartupHooks defaultStartupHooks() {
  StartupHooks hooks;
  hooks.loadPreviewWindow = [](App& app) {
    app.designer = std::make_unique<Designer>(app.toolkit, app.main->window, app.globals.playerOpacity);
    app.designer->loadPreview();
  };
  hooks.loadAdsPageAd = loadAdsPageAd;
  hooks.addCategoryItem = addCategoryItem;
  return hooks;
}
