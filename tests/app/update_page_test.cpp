// The update page against a scripted network: the outcomes on the page, updateInfo, the busy bar
// while a check runs, superseded checks, and what a press on the update link opens.
#include <gtest/gtest.h>

#include "app/online_fixture.h"

namespace {

using Words = std::optional<std::vector<std::string>>;

// Every update check asks for this address; the request log and the scripted failure are both
// compared against it.
const std::string kVersionUrl = "http://127.0.0.1:8000/upgrade/kesno.htm";

// Each test starts from an app that has started and settled, so the replies a test queues are
// taken by the update checks that the test itself opens.
struct UpdatePage : OnlineFixture, ::testing::Test {
  UpdatePage() {
    network->setOnline(false);  // keeps the start-up advertisement off the network
    start();
    settle();
  }
  // Reads the words the app keeps from the last check, to be compared with each case's expected
  // Words.
  Words updateInfo() { return app.globals.updateInfo.get(); }
};

TEST_F(UpdatePage, ABarMovesWhileTheCheckRuns) {
  // The gate holds the reply back, so the check stays under way while the bar's timer is ticked by
  // hand.
  Gate reply;
  queueHeldBody(reply, bytesOf("1.7 http://127.0.0.1:8000/new"));
  // The bar is moved away first, so the test shows that opening the page puts it back at left 50
  // and width 0.
  web().标签_检查更新进度条.setLeft(300);  // where an earlier check might have left it
  openCategory("检查更新");
  WebPages& w = web();
  EXPECT_EQ(main().高级选择夹1.currentPage(), kUpdatePage);
  EXPECT_EQ(w.标签_检查更新.text(), "正在检查更新中...请稍后...");
  EXPECT_FALSE(w.超级链接框_进入官网更新.visible());
  // An interval of 10 means the timer runs; after the reply the interval is 0, which means it has
  // stopped.
  EXPECT_EQ(w.时钟_检查更新进度条.interval(), 10);
  EXPECT_EQ(w.标签_检查更新进度条.left(), 50);
  EXPECT_EQ(w.标签_检查更新进度条.width(), 0);
  // The ticks are sent by hand rather than waited for, so the bar's left 68 and width 102 come
  // from the tick handler alone and not from the clock.
  for (int i = 0; i < 40; ++i) ui::input::timerTick(w.时钟_检查更新进度条);
  EXPECT_EQ(w.标签_检查更新进度条.left(), 68);
  EXPECT_EQ(w.标签_检查更新进度条.width(), 102);
  // Opening the gate delivers the held body; settle lets the app handle it before the page is
  // checked.
  reply.open();
  settle();
  EXPECT_EQ(w.标签_检查更新.text(), "已经是最新版本，无需更新");
  EXPECT_EQ(w.时钟_检查更新进度条.interval(), 0);
  EXPECT_EQ(w.标签_检查更新进度条.left(), 50);
  EXPECT_EQ(w.标签_检查更新进度条.width(), 0);
  // Once the timer has stopped, a further tick is not taken, so the bar can no longer move.
  EXPECT_FALSE(ui::input::timerTick(w.时钟_检查更新进度条));
  // A single request, to the version address, is made for one opening of the page.
  EXPECT_EQ(network->requests(), std::vector<std::string>{kVersionUrl});
}

// All cases run in turn on one app, so each case sees the words left by the cases before it. The
// failed read and the body without a blank keep the 1.8 words from the newer-version case. Any
// version other than the app's own, older ones included, shows the link.
TEST_F(UpdatePage, OutcomesInTurnAndTheWordsTheyLeave) {
  struct Case {
    const char* name;
    // A nullopt body queues a network failure in place of a reply.
    std::optional<ByteSet> body;  // nullopt: the read fails
    std::string status;
    bool link;
    Words updateInfo;
  };
  const Case cases[] = {
      {"own version", bytesOf("1.7 http://127.0.0.1:8000/new"), "已经是最新版本，无需更新", false,
       Words{{"1.7", "http://127.0.0.1:8000/new"}}},
      {"newer version", bytesOf("1.8 http://127.0.0.1:8000/new"), "当前不是最新版本，更新请点击下方的更新按钮", true,
       Words{{"1.8", "http://127.0.0.1:8000/new"}}},
      // A failed check keeps the words of the last good one, and hides the link.
      {"failed read", std::nullopt, "检查更新失败，请稍候重试", false, Words{{"1.8", "http://127.0.0.1:8000/new"}}},
      {"no blank", bytesOf("1.9\r\nhttp://127.0.0.1:8000/newer"), "检查更新失败，请稍候重试", false,
       Words{{"1.8", "http://127.0.0.1:8000/new"}}},
      {"older version", bytesOf("1.6 http://127.0.0.1:8000/old"), "当前不是最新版本，更新请点击下方的更新按钮", true,
       Words{{"1.6", "http://127.0.0.1:8000/old"}}},
      {"own version, a blank only", bytesOf("1.7 "), "已经是最新版本，无需更新", false, Words{{"1.7"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.body) network->queueBody(*c.body);
    else network->queueFailure(Failure{"the request failed", kVersionUrl, 12002});
    // Each opening of the category starts a new check, which takes the next queued reply.
    openCategory("检查更新");
    settle();
    EXPECT_EQ(web().标签_检查更新.text(), c.status);
    EXPECT_EQ(web().超级链接框_进入官网更新.visible(), c.link);
    EXPECT_EQ(updateInfo(), c.updateInfo);
  }
}

// Two replies are queued in order, and the first is held. The first opening takes the held one,
// and the second opening takes the one that arrives at once. Releasing the held reply afterwards
// must change neither the status, the link, the words nor the stopped timer.
TEST_F(UpdatePage, ANewerCheckSupersedesTheOneStillUnderWay) {
  Gate slow;
  queueHeldBody(slow, bytesOf("1.8 http://127.0.0.1:8000/new"));
  network->queueBody(bytesOf("1.7 http://127.0.0.1:8000/same"));
  openCategory("检查更新");
  // Waiting for the first request ensures that the held reply belongs to the first check before
  // the second check starts.
  ASSERT_TRUE(settleUntil([&] { return network->requests().size() == 1; }));
  openCategory("检查更新");
  ASSERT_TRUE(settleUntil([&] { return web().标签_检查更新.text() == "已经是最新版本，无需更新"; }));
  slow.open();
  settle();
  EXPECT_EQ(web().标签_检查更新.text(), "已经是最新版本，无需更新");
  EXPECT_FALSE(web().超级链接框_进入官网更新.visible());
  EXPECT_EQ(updateInfo(), (Words{{"1.7", "http://127.0.0.1:8000/same"}}));
  EXPECT_EQ(web().时钟_检查更新进度条.interval(), 0);
}

TEST_F(UpdatePage, APressOnTheLinkOpensWordTwoAndTheLinksOwnAddress) {
  struct Case {
    const char* name;
    ByteSet body;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"web address", bytesOf("1.8 http://127.0.0.1:8000/new"), {"http://127.0.0.1:8000/new", "http://127.0.0.1:8000/kesno"}},
      {"host and path", bytesOf("1.8 127.0.0.1:8000/new"), {"http://127.0.0.1:8000/new", "http://127.0.0.1:8000/kesno"}},
      // Nothing but web addresses reaches the shell; the link's own address still opens.
      {"a local program", bytesOf("1.8 C:\\Windows\\system32\\calc.exe"), {"http://127.0.0.1:8000/kesno"}},
      {"a file address", bytesOf("1.8 file:///C:/Windows/win.ini"), {"http://127.0.0.1:8000/kesno"}},
      // Fewer than two words.
      {"version and a blank", bytesOf("1.8 "), {"http://127.0.0.1:8000/kesno"}},
      {"zero byte first", ByteSet{0, ' ', 'x'}, {"http://127.0.0.1:8000/kesno"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network->queueBody(c.body);
    openCategory("检查更新");
    settle();
    // Every body carries 1.8, which differs from the app's own version, so the link shows even
    // when word two is missing or is not usable.
    ASSERT_TRUE(web().超级链接框_进入官网更新.visible());
    // The shell opens build up over all the cases, so only the opens made after this count are
    // compared.
    std::size_t before = desktop.shellOpens().size();
    ui::input::press(web().超级链接框_进入官网更新);
    std::vector<std::string> all = desktop.shellOpens();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.opened);
  }
}

}  // namespace
