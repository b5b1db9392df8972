// The site page, the links and the counters with a site and without one; the text pages.
#include <gtest/gtest.h>

#include "app/online_fixture.h"
#include "online/page_texts.h"

namespace {

struct WithSite : OnlineFixture, ::testing::Test {
  // The fixture is built with the test site and a donation address, and it is started offline.
  WithSite() : OnlineFixture(kTestSite, "https://pay.test/donate") {
    network->setOnline(false);
    start();
    settle();
  }
};

TEST_F(WithSite, CountersLoadAtStartAndLinksCarryTheSitesAddresses) {
  WebPages& w = web();
  // Two counter boxes get their addresses from the site at start; the pack counter stays empty at
  // start.
  EXPECT_EQ(w.超文本浏览框_统计.address(), "http://127.0.0.1:8000/tongji/gongji.htm");
  EXPECT_EQ(w.超文本浏览框_连接PPT统计.address(), "http://127.0.0.1:8000/tongji/kesno17.htm");
  EXPECT_EQ(w.超文本浏览框_打包统计.address(), "");
  // The counters load without being shown.
  for (ui::WebBrowser counter : {w.超文本浏览框_统计, w.超文本浏览框_连接PPT统计, w.超文本浏览框_打包统计}) {
    EXPECT_FALSE(counter.visible());
  }
  // Each caption writes the site's address out in full, inside the parentheses.
  EXPECT_EQ(w.超级链接框_论坛.text(), "遇到问题？需要帮助？那就快点此进入Korvel工作室论坛（http://127.0.0.1:8000/bbs）吧！");
  EXPECT_EQ(w.超级链接框_访问工作室.text(), "点此访问Korvel软件工作室（http://127.0.0.1:8000）");
  EXPECT_EQ(w.超级链接框_赞助.text(), "赞助请点击此处（https://pay.test/donate）");
  EXPECT_EQ(w.超级链接框_进入官网更新.address(), "http://127.0.0.1:8000/kesno");
}

// Each link must be at least as wide as its caption, as the desktop measures it with the link's
// font, and its right edge must stay within 796.
TEST_F(WithSite, LinksThatWriteTheirAddressOutShowTheWholeCaption) {
  WebPages& w = web();
  for (ui::Hyperlink link : {w.超级链接框_论坛, w.超级链接框_访问工作室, w.超级链接框_赞助}) {
    EXPECT_GE(link.width(), desktop.textWidth(link.font(), link.text())) << link.name();
    EXPECT_LE(link.left() + link.width(), 796) << link.name();
  }
  // A caption that fits keeps the link's own width.
  EXPECT_EQ(w.超级链接框_赞助.width(), 704);
}

TEST_F(WithSite, EachLinkOpensItsPageAndThenShowsItsVisitedColour) {
  struct Case {
    const char* name;
    ui::Hyperlink link;
    int page;
    std::string opened;
  };
  WebPages& w = web();
  // Each link is tried on the page where it is shown, which is why the page is switched before
  // each press.
  const Case cases[] = {
      {"forum", w.超级链接框_论坛, kPackPage, "http://127.0.0.1:8000/bbs"},
      {"site root", w.超级链接框_浏览器打开广告2, kSitePage, "http://127.0.0.1:8000"},
      {"studio", w.超级链接框_访问工作室, kAboutPage, "http://127.0.0.1:8000"},
      {"sponsorship", w.超级链接框_赞助, kSponsorPage, "https://pay.test/donate"},
  };
  // The case is taken by value, because its link's colour is changed in the loop.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    main().高级选择夹1.setCurrentPage(c.page);
    ASSERT_TRUE(c.link.visible());
    // An unusual colour is set first, so the switch to the visited colour can be seen after the
    // press.
    c.link.setTextColour(ui::rgb(1, 2, 3));  // so that the visited colour shows
    ASSERT_TRUE(ui::input::press(c.link));
    EXPECT_EQ(desktop.shellOpens().back(), c.opened);
    EXPECT_EQ(c.link.textColour(), c.link.visitedColour());
  }
}

TEST_F(WithSite, TheSitePageLoadsTheRootOnEachOpeningWithItsLoadingBar) {
  openCategory("访问官网");
  EXPECT_EQ(main().高级选择夹1.currentPage(), kSitePage);
  EXPECT_EQ(web().超文本浏览框_访问官网.address(), "http://127.0.0.1:8000");
  web().超文本浏览框_访问官网.setAddress("http://127.0.0.1:8000/elsewhere");
  // Reopening the page loads the root again, even after the box was sent elsewhere.
  openCategory("访问官网");
  EXPECT_EQ(web().超文本浏览框_访问官网.address(), "http://127.0.0.1:8000");
  // A progress event of 50 from the site box sets the width of the site page's bar to 389.
  toolkit.raise(web().超文本浏览框_访问官网, ui::Event::kProgress, ui::EventArgs{50, {}});
  EXPECT_EQ(main().标签_官网载入进度.width(), 389);
  // The site box only feeds the site page's bar.
  EXPECT_EQ(main().标签_广告载入进度.width(), 0);
}

struct WithoutSite : OnlineFixture, ::testing::Test {
  // With no site and no donation address, the replies queued here would answer any request that
  // was made, so an empty request log shows that no request was sent at all.
  WithoutSite() : OnlineFixture("", "") {
    network->queueBody(bytesOf("http://a.test/1"));
    network->queueBody(bytesOf("1.8 http://a.test/new"));
    start();
    settle();
  }
};

TEST_F(WithoutSite, NothingIsSentAndTheSitesLinksHide) {
  // Opening the advertisement twice, the site and the update page covers each page that would
  // otherwise go to the network.
  for (const char* category : {"广告", "访问官网", "检查更新", "广告"}) openCategory(category);
  // Runs the hook that the pack page calls before its steps, so the pack advertisement and the
  // pack counter are covered as well.
  app.pageHooks.beforePackSteps(app);
  settle();
  EXPECT_TRUE(network->requests().empty());
  // The app does not even ask whether it is online.
  EXPECT_EQ(network->onlineQuestions(), 0);

  WebPages& w = web();
  EXPECT_EQ(w.标签_广告标题.text(), "未连接网络");
  EXPECT_EQ(main().progress.标签_打包广告标题.text(), "未连接网络");
  EXPECT_EQ(w.标签_检查更新.text(), "检查更新失败，请稍候重试");
  EXPECT_FALSE(w.超级链接框_进入官网更新.visible());
  for (ui::WebBrowser box : {w.超文本浏览框_访问官网, w.超文本浏览框_显示广告, main().progress.超文本浏览框_打包广告,
                             w.超文本浏览框_统计, w.超文本浏览框_连接PPT统计, w.超文本浏览框_打包统计}) {
    EXPECT_EQ(box.address(), "") << box.name();
  }
  for (ui::Hyperlink link : {w.超级链接框_论坛, w.超级链接框_浏览器打开广告2, w.超级链接框_访问工作室, w.超级链接框_赞助}) {
    EXPECT_FALSE(link.visible()) << link.name();
  }
  // The advertisement links are there but have nothing to open.
  main().高级选择夹1.setCurrentPage(kAdsPage);
  // The press is made while the advertisement page is current; with no address to open, nothing
  // reaches the shell.
  ui::input::press(w.超级链接框_浏览器打开广告);
  EXPECT_TRUE(desktop.shellOpens().empty());
}

TEST_F(WithoutSite, TheTextPagesHoldTheirTexts) {
  WebPages& w = web();
  // The change log must be an exact match for the page_text text, and it must be read-only and
  // multi-line.
  EXPECT_EQ(w.编辑框_更新介绍.text(), page_text::changeLog());
  EXPECT_TRUE(w.编辑框_更新介绍.readOnly());
  EXPECT_TRUE(w.编辑框_更新介绍.multiLine());
  EXPECT_EQ(w.标签_帮助.text(), page_text::help());
  EXPECT_EQ(w.标签_赞助.text(), page_text::sponsorship());
  EXPECT_EQ(w.标签_关于.text(), page_text::about());
  // Each on its own page.
  EXPECT_EQ(w.编辑框_更新介绍.page(), kChangeLogPage);
  EXPECT_EQ(w.标签_帮助.page(), kHelpPage);
  EXPECT_EQ(w.标签_赞助.page(), kSponsorPage);
  EXPECT_EQ(w.标签_关于.page(), kAboutPage);
}

}  // namespace
