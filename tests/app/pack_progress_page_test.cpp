// The pack-progress page: its controls, the pause button's two looks and how it shows a run's reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "app/app_fixture.h"
#include "app/button_pictures.h"

namespace {

// The main window is loaded in the constructor, so every test starts with all pages built; page()
// returns the progress page.
struct ProgressPage : AppFixture, ::testing::Test {
  ProgressPage() { loadMainWindow(app); }
  PackProgressPage& page() { return main().progress; }
};

TEST_F(ProgressPage, ControlsSitOnTheLastPageInTheirPlaces) {
  struct Place {
    ui::Control control;
    int left, top, width, height;
  };
  PackProgressPage& p = page();
  const Place places[] = {
      {p.标签_打包广告标题, 35, 27, 712, 20},     {p.超文本浏览框_打包广告, 35, 48, 725, 330},
      {p.超级链接框_浏览器打开广告1, 240, 384, 302, 20}, {p.标签_打包进度提示, 40, 393, 712, 16},
      {p.标签_打包进度背景, 39, 416, 722, 17},     {p.按钮_运行打包文件, 134, 448, 150, 32},
      {p.按钮_暂停打包, 262, 448, 80, 32},         {p.按钮_打开文件目录, 352, 448, 100, 32},
      {p.按钮_停止打包, 448, 448, 80, 32},         {p.按钮_返回, 536, 448, 100, 32},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.control.name());
    EXPECT_EQ(place.control.parent(), main().高级选择夹1);
    EXPECT_EQ(place.control.page(), kPackProgressPage);
    EXPECT_EQ(place.control.left(), place.left);
    EXPECT_EQ(place.control.top(), place.top);
    EXPECT_EQ(place.control.width(), place.width);
    EXPECT_EQ(place.control.height(), place.height);
  }
  // The bar sits inside its background with a one-pixel inset. The background starts at (39,416)
  // and is 17 high; the bar starts at (40,417) and is 15 high. The full bar is 720 wide, which is
  // the background's 722 less two.
  ui::Gradient bar = p.标签_打包进度.gradient();
  EXPECT_EQ(bar.mode, ui::kGradientTopToBottom);
  EXPECT_EQ(bar.colours, (std::array<ui::Colour, 3>{ui::rgb(255, 255, 255), ui::rgb(179, 217, 255), ui::rgb(223, 239, 255)}));
  EXPECT_EQ(p.标签_打包进度.left(), 40);
  EXPECT_EQ(p.标签_打包进度.top(), 417);
  EXPECT_EQ(p.标签_打包进度.height(), 15);
  EXPECT_EQ(p.标签_打包进度背景.backColour(), ui::rgb(245, 245, 245));
}

// Traced: the caption spans rows 393 to 409 and the link spans rows 384 to 404. The link must come
// later in zOrder so that it is drawn above the caption. The caption's bottom at 409 stays above
// the background's top at 416.
TEST_F(ProgressPage, TheLinkIsDrawnOverTheCaptionWhoseBoxReachesIntoIt) {
  PackProgressPage& p = page();
  ui::Control link = p.超级链接框_浏览器打开广告1, caption = p.标签_打包进度提示;
  // The two boxes share rows: the link must be the one on top, or the caption hides its lower half.
  ASSERT_LT(caption.top(), link.top() + link.height());
  ASSERT_GT(caption.top() + caption.height(), link.top());
  std::vector<int> order = main().window.zOrder();
  auto place = [&](ui::Control c) { return std::find(order.begin(), order.end(), c.id()) - order.begin(); };
  EXPECT_GT(place(link), place(caption));
  // And the caption stays clear of the bar's background below it.
  EXPECT_LE(caption.top() + caption.height(), p.标签_打包进度背景.top());
}

// No job is needed: the button alone switches both its pictures and the caption text.
TEST_F(ProgressPage, PauseButtonSwitchesBetweenItsLooksAndTheCaptionFollows) {
  main().高级选择夹1.setCurrentPage(kPackProgressPage);
  ui::input::click(page().按钮_暂停打包);
  EXPECT_EQ(page().按钮_暂停打包.pictures(), pictures::resumeLook());
  EXPECT_EQ(page().标签_打包进度提示.text(), "暂停");
  ui::input::click(page().按钮_暂停打包);
  EXPECT_EQ(page().按钮_暂停打包.pictures(), pictures::pauseLook());
  EXPECT_EQ(page().标签_打包进度提示.text(), "打包中...");
}

// Answering No leaves packPageActive at 1. Answering Yes clears it, returns to the pack page and
// empties the bar. Two questions are recorded, one for each click.
TEST_F(ProgressPage, StopAsksAndOnYesLeavesTheProgressPage) {
  main().高级选择夹1.setCurrentPage(kPackProgressPage);
  app.globals.packPageActive = 1;
  page().标签_打包进度.setWidth(300);
  desktop.answerMessageBox(kResultNo);
  ui::input::click(page().按钮_停止打包);
  EXPECT_EQ(app.globals.packPageActive, 1);
  desktop.answerMessageBox(kResultYes);
  ui::input::click(page().按钮_停止打包);
  EXPECT_EQ(app.globals.packPageActive, 0);
  EXPECT_EQ(main().高级选择夹1.currentPage(), kPackPage);
  EXPECT_EQ(page().标签_打包进度.width(), 0);
  ASSERT_EQ(desktop.messageBoxes().size(), 2u);
  EXPECT_EQ(desktop.messageBoxes()[0].text, "真的要停止打包吗?");
}

// finished() switches from the pack page to the progress page and sets packPageActive by itself.
// 按钮_返回 undoes both.
TEST_F(ProgressPage, CompletionButtonsReplaceStopAndPauseAndReturnLeavesThePage) {
  PackProgressReport& report = *app.packReport;
  main().高级选择夹1.setCurrentPage(kPackPage);
  report.finished();
  EXPECT_EQ(main().高级选择夹1.currentPage(), kPackProgressPage);
  EXPECT_EQ(app.globals.packPageActive, 1);
  EXPECT_FALSE(page().按钮_停止打包.visible());
  EXPECT_FALSE(page().按钮_暂停打包.visible());
  EXPECT_TRUE(page().按钮_打开文件目录.visible());
  EXPECT_TRUE(page().按钮_运行打包文件.visible());
  ASSERT_TRUE(ui::input::click(page().按钮_返回));
  EXPECT_EQ(app.globals.packPageActive, 0);
  EXPECT_EQ(main().高级选择夹1.currentPage(), kPackPage);
}

// Both buttons hand the output path, as its box holds it at the click, to the desktop; an empty
// box hands on nothing.
TEST_F(ProgressPage, CompletionButtonsOpenTheOutputsFolderAndRunTheOutput) {
  // While the output box is empty, both clicks still succeed but hand nothing to the desktop. Once
  // it is filled, each button hands over the full path, spaces included.
  app.packReport->finished();
  main().pack.编辑框_输出路径.setText("");
  ASSERT_TRUE(ui::input::click(page().按钮_打开文件目录));
  ASSERT_TRUE(ui::input::click(page().按钮_运行打包文件));
  EXPECT_TRUE(desktop.foldersShown().empty());
  EXPECT_TRUE(desktop.programsStarted().empty());
  main().pack.编辑框_输出路径.setText("D:\\输出 目录\\课件.exe");
  ASSERT_TRUE(ui::input::click(page().按钮_打开文件目录));
  EXPECT_EQ(desktop.foldersShown(), std::vector<std::string>{"D:\\输出 目录\\课件.exe"});
  EXPECT_TRUE(desktop.programsStarted().empty());
  ASSERT_TRUE(ui::input::click(page().按钮_运行打包文件));
  EXPECT_EQ(desktop.programsStarted(), std::vector<std::string>{"D:\\输出 目录\\课件.exe"});
}

// The width is fraction × 720, truncated and then clamped to the range 0 to 720. For example,
// 0.003 × 720 = 2.16 gives 2, 0.9999 gives 719, 1.5 gives 720 and −0.2 gives 0.
TEST(ProgressBar, WidthIsTheFractionOfTheFullBarTruncatedAndKeptInside) {
  struct Case {
    double fraction;
    int width;
  };
  const Case cases[] = {{0.0, 0}, {0.003, 2}, {0.5, 360}, {0.9999, 719}, {1.0, 720}, {1.5, 720}, {-0.2, 0}};
  for (const Case& c : cases) EXPECT_EQ(progressBarWidth(c.fraction), c.width) << c.fraction;
  // A width turned into a fraction comes back as the same width.
  for (int w = 0; w <= kProgressFullWidth; ++w) ASSERT_EQ(progressBarWidth(w / 720.0), w) << w;
}

// started() disables the password boxes even though the password box is ticked. stop() then undoes
// everything: the page, the bar, the pause look and the boxes.
TEST_F(ProgressPage, StartedDisablesTheEditBoxesAndStoppedShowsThePackPageReadyAgain) {
  PackPage& pack = main().pack;
  ui::input::tick(pack.选择框_使用密码);
  ASSERT_FALSE(pack.编辑框_密码.disabled());
  main().高级选择夹1.setCurrentPage(kPackProgressPage);
  app.globals.packPageActive = 1;
  app.packReport->started();
  app.packReport->progress(0.5);
  EXPECT_TRUE(pack.编辑框_密码.disabled());
  EXPECT_TRUE(pack.编辑框_再次输入密码.disabled());
  EXPECT_EQ(page().标签_打包进度.width(), 360);
  ui::input::click(page().按钮_暂停打包);
  ASSERT_EQ(page().按钮_暂停打包.pictures(), pictures::resumeLook());
  app.packSession->stop();  // reports stopped() on this thread
  EXPECT_EQ(app.globals.packPageActive, 0);
  EXPECT_EQ(main().高级选择夹1.currentPage(), kPackPage);
  EXPECT_EQ(page().标签_打包进度.width(), 0);
  EXPECT_FALSE(pack.编辑框_密码.disabled());
  EXPECT_FALSE(pack.编辑框_再次输入密码.disabled());
  EXPECT_EQ(page().按钮_暂停打包.pictures(), pictures::pauseLook());
}

// The taskbar button follows a run with the bar's own values: running, paused, resumed, failed, and
// cleared when the run stops; a finished run clears it too.
TEST_F(ProgressPage, TaskbarFollowsTheRun) {
  using State = ui::TaskbarState;
  using Call = ui::ScriptedDesktop::TaskbarCall;
  // Traced against 720: started gives 0, progress 0.25 gives 180, pause and resume switch the
  // state at 180, 0.5 gives 360, failed marks an error at 360, and stop clears to 0.
  main().高级选择夹1.setCurrentPage(kPackProgressPage);
  app.globals.packPageActive = 1;
  app.packReport->started();
  app.packReport->progress(0.25);
  ui::input::click(page().按钮_暂停打包);
  ui::input::click(page().按钮_暂停打包);
  app.packReport->progress(0.5);
  app.packReport->failed("打包失败，请稍候重试！", Failure{});
  app.packSession->stop();
  // Work posted to the user-interface thread runs before the calls are read.
  backend.runPosted();
  const std::vector<Call> run = {{State::kNormal, 0, 720},   {State::kNormal, 180, 720}, {State::kPaused, 180, 720},
                                 {State::kNormal, 180, 720}, {State::kNormal, 360, 720}, {State::kError, 360, 720},
                                 {State::kNone, 0, 720}};
  EXPECT_EQ(desktop.taskbarCalls(), run);

  // A second run adds three calls: started, progress(1.0) and finished. The last one clears the
  // state but keeps the value 720.
  app.packReport->started();
  app.packReport->progress(1.0);
  app.packReport->finished();
  backend.runPosted();
  std::vector<Call> calls = desktop.taskbarCalls();
  ASSERT_EQ(calls.size(), run.size() + 3);
  EXPECT_EQ(calls.back(), (Call{State::kNone, 720, 720}));
}

// stop() clears packPageActive but switches pages only when the progress page is the one showing.
TEST_F(ProgressPage, StopLeavesAnotherPageAlone) {
  main().高级选择夹1.setCurrentPage(5);  // the user looked at the help page meanwhile
  app.globals.packPageActive = 1;
  app.packSession->stop();
  EXPECT_EQ(main().高级选择夹1.currentPage(), 5);
  EXPECT_EQ(app.globals.packPageActive, 0);
}

// Meaningful under ThreadSanitizer: the job's thread writes the bar while the user reads the page.
TEST_F(ProgressPage, JobThreadWritesWhileTheUserInterfaceThreadReads) {
  // The job thread sends 721 rising fractions. The reading loop checks that the bar's width never
  // shrinks, and once the thread joins, finished() has left the bar at its full 720.
  PackProgressReport& report = *app.packReport;
  std::atomic<bool> done{false};
  std::thread job([&] {
    for (int w = 0; w <= 720; ++w) {
      report.progress(w / 720.0);
      report.caption(w % 2 ? "打包中..." : "暂停");
    }
    report.finished();
    done = true;
  });
  int last = 0;
  while (!done) {
    int w = page().标签_打包进度.width();
    EXPECT_GE(w, last);
    last = w;
    (void)page().标签_打包进度提示.text();
    (void)app.globals.packPageActive.load();
  }
  job.join();
  EXPECT_EQ(page().标签_打包进度.width(), 720);
}

}  // namespace
