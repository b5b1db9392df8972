// The application: the toolkit it runs on, its global state, the MainWindow and the pack session.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "app/globals.h"
#include "app/main_window.h"
#include "app/online_state.h"
#include "app/pack_progress_page.h"
#include "app/page_hooks.h"
#include "core/pack/pack_session.h"
#include "designer/designer.h"
#include "ui/toolkit.h"

struct App;

// Work of start-up that other parts of the program provide: the preview window, the ads page's
// advertisement, the category items. seams.cpp wires the real ones; tests pass their own.
struct StartupHooks {
  std::function<void(App&)> loadPreviewWindow;  // loads the PreviewWindow, owned by the MainWindow, hidden
  std::function<void(App&)> loadAdsPageAd;      // starts the load on a thread of its own
  std::function<void(App&, std::string_view caption)> addCategoryItem;
};

StartupHooks defaultStartupHooks();

struct App {
  explicit App(ui::Toolkit& tk, StartupHooks startupHooks = defaultStartupHooks())
      : toolkit(tk), hooks(std::move(startupHooks)) {}
  ~App();

  ui::Toolkit& toolkit;
  StartupHooks hooks;
  PageHooks pageHooks = defaultPageHooks();
  GlobalState globals;
  std::unique_ptr<MainWindow> main;
  // The preview window and the skin page's handlers, once start-up has loaded the preview.
  std::unique_ptr<Designer> designer;
  // What the pack-progress page shows of a run, and the run itself.
  std::unique_ptr<PackProgressReport> packReport;
  std::unique_ptr<PackSession> packSession;
  // The network, the site and the online pages' loads and checks; their threads end with the App.
  OnlineState online;
};

// The entry routine: prepares the global state, shows the MainWindow, runs the message loop;
// returns the exit code.
int startApplication(App& app);
// Loads the MainWindow, binding its members and handlers; its creation runs onMainWindowCreated.
void loadMainWindow(App& app);
void onMainWindowCreated(App& app);
// "×": quits, asking first while a pack run holds its page.
void closeMainWindow(App& app);
// "_".
void minimiseMainWindow(App& app);
// Ends the program with exit code 0 once the message loop returns; a running pack job is
// stopped and waited for first, so that its temporary files are gone.
void exitProgram(App& app);
void releaseGlobalState(App& app);
