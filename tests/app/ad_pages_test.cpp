// The advertisements of the ads page and the pack-progress page on the headless toolkit with a
// scripted network: start-up, each opening of the ads category, superseded loads, the browser
// boxes' events, the pack run's first two steps.
#include <gtest/gtest.h>

#include "app/online_fixture.h"

namespace {

const std::string kListUrl = "http://127.0.0.1:8000/guanggao/list.htm";

struct AdPages : OnlineFixture, ::testing::Test {};

TEST_F(AdPages, StartUpLoadsAnAdvertisementIntoTheAdsPage) {
  network->queueBody(bytesOf("127.0.0.1:8000/guanggao/ad1.htm"));
  start();
  settle();
  EXPECT_EQ(network->requests(), std::vector<std::string>{kListUrl});
  EXPECT_EQ(web().超文本浏览框_显示广告.address(), "http://127.0.0.1:8000/guanggao/ad1.htm");
  EXPECT_EQ(web().标签_广告标题.text(), "");
  // The pack-progress page is left alone until a run.
  EXPECT_EQ(main().progress.超文本浏览框_打包广告.address(), "");
}

TEST_F(AdPages, EachOpeningOfTheAdsCategoryLoadsAgain) {
  network->queueBody(bytesOf("http://a.test/1"));
  network->queueBody(bytesOf("http://b.test/2"));
  network->queueFailure(Failure{"the request failed", kListUrl, 12029});
  start();
  settle();
  openCategory("广告");
  settle();
  EXPECT_EQ(main().高级选择夹1.currentPage(), kAdsPage);
  EXPECT_EQ(web().超文本浏览框_显示广告.address(), "http://b.test/2");
  // A failed read says so in the title and leaves the box as it was.
  openCategory("广告");
  settle();
  EXPECT_EQ(web().标签_广告标题.text(), "未连接网络");
  EXPECT_EQ(web().超文本浏览框_显示广告.address(), "http://b.test/2");
  EXPECT_EQ(network->requests().size(), 3u);
}

TEST_F(AdPages, AListWithoutAUsableAddressSaysThereIsNoAdvertisement) {
  network->queueBody(bytesOf("http://a.test/1"));
  network->queueBody(bytesOf("file:///C:/ad.htm C:\\Windows\\system32\\calc.exe"));
  start();
  settle();
  openCategory("广告");
  settle();
  // The site answered: the page does not claim the network is missing, and keeps what it showed.
  EXPECT_EQ(web().标签_广告标题.text(), "暂无广告");
  EXPECT_EQ(web().超文本浏览框_显示广告.address(), "http://a.test/1");
}

TEST_F(AdPages, OfflineNothingIsRequested) {
  network->setOnline(false);
  start();
  openCategory("广告");
  settle();
  EXPECT_EQ(web().标签_广告标题.text(), "未连接网络");
  EXPECT_TRUE(network->requests().empty());
}

TEST_F(AdPages, ANewerLoadSupersedesTheOneStillUnderWay) {
  Gate slow;
  queueHeldBody(slow, bytesOf("http://old.test/ad"));
  network->queueBody(bytesOf("http://new.test/ad"));
  start();
  // The start-up load waits for its list; the category's load overtakes it.
  ASSERT_TRUE(settleUntil([&] { return network->requests().size() == 1; }));
  openCategory("广告");
  ASSERT_TRUE(settleUntil([&] { return web().超文本浏览框_显示广告.address() == "http://new.test/ad"; }));
  slow.open();
  settle();
  EXPECT_EQ(web().超文本浏览框_显示广告.address(), "http://new.test/ad");
  EXPECT_EQ(web().标签_广告标题.text(), "");
}

TEST_F(AdPages, TheBoxsEventsMoveTheBarAndSetTheTitle) {
  network->queueBody(bytesOf("http://a.test/1"));
  start();
  settle();
  for (auto [percent, width] : {std::pair{0, 0}, {50, 389}, {100, 778}}) {
    toolkit.raise(web().超文本浏览框_显示广告, ui::Event::kProgress, ui::EventArgs{percent, {}});
    EXPECT_EQ(main().标签_广告载入进度.width(), width) << percent << " %";
  }
  web().超文本浏览框_显示广告.setPageTitle("示例广告");
  toolkit.raise(web().超文本浏览框_显示广告, ui::Event::kPageLoaded);
  EXPECT_EQ(web().标签_广告标题.text(), "示例广告");

  // The pack-progress page has no bar, only its title.
  main().progress.超文本浏览框_打包广告.setPageTitle("打包广告");
  toolkit.raise(main().progress.超文本浏览框_打包广告, ui::Event::kPageLoaded);
  EXPECT_EQ(main().progress.标签_打包广告标题.text(), "打包广告");
  EXPECT_EQ(web().标签_广告标题.text(), "示例广告");
}

TEST_F(AdPages, APackRunLoadsItsAdvertisementThenCountsItself) {
  network->queueBody(bytesOf("http://a.test/1"));
  start();
  settle();
  PackProgressPage& page = main().progress;
  struct Case {
    const char* name;
    std::optional<ByteSet> list;  // nullopt: the read fails
    std::string title;
    std::string address;
  };
  const Case cases[] = {
      {"a list", bytesOf("http://p.test/1"), "", "http://p.test/1"},
      // A failed read changes nothing on this page.
      {"failed read", std::nullopt, "", "http://p.test/1"},
      {"not a web address", bytesOf("C:\\Windows\\system32\\calc.exe"), "", "http://p.test/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.list) network->queueBody(*c.list);
    else network->queueFailure(Failure{"the request failed", kListUrl, 12002});
    app.pageHooks.beforePackSteps(app);
    backend.runPosted();
    EXPECT_EQ(page.标签_打包广告标题.text(), c.title);
    EXPECT_EQ(page.超文本浏览框_打包广告.address(), c.address);
    EXPECT_EQ(web().超文本浏览框_打包统计.address(), "http://127.0.0.1:8000/tongji/kesnojs.htm");
  }
  network->setOnline(false);
  app.pageHooks.beforePackSteps(app);
  backend.runPosted();
  EXPECT_EQ(page.标签_打包广告标题.text(), "未连接网络");
}

TEST_F(AdPages, TheLinksUnderTheBoxesOpenTheAdvertisementShown) {
  network->queueBody(bytesOf("http://a.test/1"));
  start();
  settle();
  main().高级选择夹1.setCurrentPage(kAdsPage);
  ui::input::press(web().超级链接框_浏览器打开广告);
  EXPECT_EQ(desktop.shellOpens(), std::vector<std::string>{"http://a.test/1"});

  // The pack-progress page's box holds nothing yet: its link opens nothing.
  main().高级选择夹1.setCurrentPage(kPackProgressPage);
  ui::input::press(main().progress.超级链接框_浏览器打开广告1);
  EXPECT_EQ(desktop.shellOpens().size(), 1u);
  main().progress.超文本浏览框_打包广告.setAddress("https://p.test/2");
  ui::input::press(main().progress.超级链接框_浏览器打开广告1);
  EXPECT_EQ(desktop.shellOpens(), (std::vector<std::string>{"http://a.test/1", "https://p.test/2"}));
}

TEST_F(AdPages, TheExitDoesNotWaitForTheNetwork) {
  // An answer that would wait for ever unless the network is closed.
  auto scripted = network;
  network->queueAnswer([scripted](const std::string& url) {
    while (!scripted->closed()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Outcome<ByteSet>(Failure{"the network is closed", url, 0});
  });
  start();
  ASSERT_TRUE(settleUntil([&] { return network->requests().size() == 1; }));
  exitProgram(app);
  EXPECT_TRUE(network->closed());
  EXPECT_EQ(app.online.workers.unjoined(), 0u);
}

}  // namespace
