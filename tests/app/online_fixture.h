// The program on the headless toolkit with its real online pages, a scripted network and a site
// host of the test's choosing.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/app.h"
#include "core/test_folder.h"
#include "online/scripted_network.h"
#include "ui/headless.h"

inline constexpr const char* kTestSite = "127.0.0.1:8000";

// A gate a test opens once; answers of the scripted network wait at it.
class Gate {
 public:
  void open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    wake_.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool open_ = false;
};

struct OnlineFixture {
  ui::HeadlessBackend backend;
  ui::ScriptedDesktop desktop;
  ui::Toolkit toolkit{backend, desktop};
  TestFolder program;
  TestFolder temp;
  std::shared_ptr<online::ScriptedNetwork> network = std::make_shared<online::ScriptedNetwork>();
  App app{toolkit};

  explicit OnlineFixture(std::string siteHost = kTestSite, std::string donationAddress = "") {
    app.online.network = network;
    app.online.siteHost = std::move(siteHost);
    app.online.donationAddress = std::move(donationAddress);
    app.pageHooks.programFolder = [this] { return program.path(); };
    app.pageHooks.tempFolder = [this] { return temp.path() + "\\"; };
  }

  // Start-up as the program makes it; queue the start-up load's answers first.
  void start() {
    app.globals.updateInfo.set(std::vector<std::string>{});
    loadMainWindow(app);
  }

  MainWindow& main() { return *app.main; }
  WebPages& web() { return app.main->web; }

  // Waits for every worker started so far, then runs what they handed the user-interface thread.
  void settle() {
    app.online.workers.joinAll();
    backend.runPosted();
  }

  // Runs posted work until done() holds, for a load that ends while an older one still waits.
  bool settleUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
      backend.runPosted();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // Opens the category whose item has this caption, as a click does.
  void openCategory(std::string_view caption) {
    std::optional<ui::Hyperlink> item;
    for (int tag = 0; tag <= 8; ++tag) {
      std::optional<ui::Control> c = main().window.findByTag(tag);
      if (c && c->as<ui::Hyperlink>().text() == caption) item = c->as<ui::Hyperlink>();
    }
    if (item) ui::input::press(*item);
  }

  // Queues an answer that waits at gate before giving body.
  void queueHeldBody(Gate& gate, ByteSet body) {
    network->queueAnswer([&gate, body](const std::string&) {
      gate.wait();
      return Outcome<ByteSet>(body);
    });
  }
};
