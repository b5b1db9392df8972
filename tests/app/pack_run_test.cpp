// The Pack button: refusals leave the page as it is; a request that passes starts a real run
// whose output holds the chosen source, and drops wait until the run has ended.
#include <gtest/gtest.h>

#include <condition_variable>
#include <random>

#include "app/button_pictures.h"
#include "app/page_fixture.h"
#include "core/cipher/data_cipher.h"
#include "core/os/os.h"
#include "core/packfile/packed_file.h"
#include "core/packed_fixtures.h"

namespace {

// Replaces the file whole; on failure the test fails with the path in its message, and the ASSERT
// ends only this helper, so the caller goes on.
void writeFile(const std::string& path, const ByteSet& data) {
  ASSERT_TRUE(os::writeWholeFile(path, data, os::CreateMode::kReplace)) << path;
}

// Extends the page fixture with a folder holding one presentation and a side file, a gate that can
// hold the pack job before its first step, and readers for the packed output; the constructor
// seals the stub and module files that a run loads from the program folder.
struct RunFixture : PageFixture {
  TestFolder slides;
  // Initialised after slides because slides is declared first; swapping the two fields would call
  // file() on a folder not yet built.
  std::string presentation = slides.file("第一课.pptx");
  // gate guards open, and opened is notified when open turns true; the job's hook waits on both.
  std::mutex gate;
  std::condition_variable opened;
  bool open = false;

  RunFixture() {
    // Both files are sealed with kFixedPassPhrase; the failure test shows that a run fails when
    // qm.sj, the stub, or bf10.sj, the module, cannot be opened.
    writeFile(program.file("qm.sj"), DataCipher::encrypt(fixtureProgram(5000, 1), kFixedPassPhrase));
    writeFile(program.file("bf10.sj"), DataCipher::encrypt(fixtureProgram(4000, 2), kFixedPassPhrase));
    writeFile(presentation, bytesOf(std::string(30000, 'p')));
    // A second file in the same folder: it appears in the output when the whole folder is packed
    // and is left out when that option is off.
    writeFile(slides.file("notes.txt"), bytesOf("notes"));
  }
  ~RunFixture() {
    releaseJob();  // also when an assertion ended the test early, so the job can end
    // The default output sits beside the slides folder, not inside it, so it is removed here.
    std::filesystem::remove(outputNative());
  }

  // open is cleared under the lock before the hook is set, so a second hold blocks again after an
  // earlier release; the hook runs on the job's side before its steps, and the predicate wait also
  // copes with a release that came first.
  void holdJobAtItsStart() {
    {
      std::lock_guard lock(gate);
      open = false;
    }
    app.pageHooks.beforePackSteps = [this](App&) {
      std::unique_lock lock(gate);
      opened.wait(lock, [this] { return open; });
    };
  }
  // The flag is set under the lock and the notify made after it; since waiters recheck open, a
  // release with nothing waiting is harmless and simply leaves the gate open.
  void releaseJob() {
    {
      std::lock_guard lock(gate);
      open = true;
    }
    opened.notify_all();
  }

  // For a slides folder .../abc this gives .../abc.exe, the native form of the path the page shows
  // as slides.path() + ".exe".
  std::filesystem::path outputNative() {
    std::filesystem::path folder = slides.native();
    return folder.parent_path() / (folder.filename().string() + ".exe");
  }
  // The scripted desktop answers the next file dialog with the presentation; the browse click then
  // fills the source and the default output.
  void chooseSource() {
    desktop.answerFileDialog(presentation);
    ASSERT_TRUE(ui::input::click(page().按钮_浏览文件路径));
  }
  std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (auto& box : desktop.messageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // A read or parse failure records a non-fatal failure and yields empty parts, so the caller's
  // checks still run and report.
  PackedFileParts packedOutput() {
    Outcome<ByteSet> read = os::readWholeFile(page().编辑框_输出路径.text(), kTestReadLimit);
    EXPECT_TRUE(read);
    ByteSet data = std::move(read).valueOr({});
    std::string reason;
    std::optional<PackedFileParts> parts = parsePackedFile(data, reason);
    EXPECT_TRUE(parts) << reason;
    return parts.value_or(PackedFileParts{});
  }
  std::vector<std::string> entryNames(const PackedFileParts& parts) {
    std::vector<std::string> names;
    for (const ArchiveEntry& e : parts.entries) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
  }
};

struct PackRun : RunFixture, ::testing::Test {};

TEST_F(PackRun, RefusalsKeepThePackPageAndResetOnlyTheProgress) {
  struct Case {
    const char* name;
    void (*setup)(RunFixture&);
    std::string box;
  };
  // The first case has neither output nor source and gets only the output message, so output is
  // checked first; each later case passes the checks the earlier ones failed, so exactly one
  // message appears.
  const Case cases[] = {
      {"no output chosen", [](RunFixture&) {}, "请选择输出文件路径"},
      {"no source chosen",
       [](RunFixture& f) {
         f.desktop.answerFileDialog(f.temp.file("out.exe"));
         ui::input::click(f.page().按钮_浏览保存路径);
       },
       "请选择要打包的文件"},
      {"start slide 0",
       [](RunFixture& f) {
         f.chooseSource();
         ui::input::type(f.page().编辑框_起始播放幻灯片, "0");
       },
       "起始幻灯片必须大于或等于1"},
      {"passwords differ",
       [](RunFixture& f) {
         f.chooseSource();
         ui::input::tick(f.page().选择框_使用密码);
         ui::input::type(f.page().编辑框_密码, "abc");
         ui::input::type(f.page().编辑框_再次输入密码, "abd");
       },
       "两次输入的密码不一样！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture per case keeps message boxes and page state from leaking between cases.
    RunFixture f;
    c.setup(f);
    // The progress bar and hint are dirtied first, so the checks below show that a refusal still
    // resets them.
    f.main().progress.标签_打包进度.setWidth(300);
    f.main().progress.标签_打包进度提示.setText("暂停");
    ASSERT_TRUE(ui::input::click(f.page().按钮_打包));
    EXPECT_EQ(f.boxTexts(), std::vector<std::string>{c.box});
    EXPECT_EQ(f.main().高级选择夹1.currentPage(), kPackPage);
    EXPECT_EQ(f.app.globals.packPageActive, 0);
    EXPECT_FALSE(f.app.packSession->jobRunning());
    EXPECT_EQ(f.main().progress.标签_打包进度.width(), 0);
    EXPECT_EQ(f.main().progress.标签_打包进度提示.text(), "打包中...");
  }
}

TEST_F(PackRun, ChosenPresentationIsPackedWithItsFolderIntoTheDefaultOutput) {
  // The job waits at its first step until the test has looked at the page it started.
  holdJobAtItsStart();
  chooseSource();
  ASSERT_EQ(page().编辑框_输出路径.text(), slides.path() + ".exe");
  // The buttons as an earlier, finished run left them.
  PackProgressPage& progress = main().progress;
  showCompletionButtons(progress);
  progress.按钮_返回.setVisible(true);
  // The click must hide every completion button and show stop and pause.
  ASSERT_TRUE(ui::input::click(page().按钮_打包));

  EXPECT_EQ(main().高级选择夹1.currentPage(), kPackProgressPage);
  EXPECT_EQ(app.globals.packPageActive, 1);
  // With the password box unticked, the run still stores "|" as the player password.
  EXPECT_EQ(app.globals.playerPassword.get(), "|");
  EXPECT_TRUE(app.packSession->jobRunning());
  EXPECT_FALSE(progress.按钮_返回.visible());
  EXPECT_FALSE(progress.按钮_打开文件目录.visible());
  EXPECT_FALSE(progress.按钮_运行打包文件.visible());
  EXPECT_TRUE(progress.按钮_停止打包.visible());
  EXPECT_TRUE(progress.按钮_暂停打包.visible());

  // A drop now would change what the job reads: it is refused and changes nothing.
  ASSERT_TRUE(desktop.drop({"E:\\other.pptx"}));
  ASSERT_EQ(desktop.balloonTips().size(), 1u);
  EXPECT_EQ(desktop.balloonTips()[0].text, "正在打包中，请稍候再拖入文件");
  EXPECT_EQ(page().编辑框_文件路径.text(), presentation);
  EXPECT_EQ(app.globals.sourceFolder.get(), slides.path());

  releaseJob();
  // wait blocks until the job ends; it must follow releaseJob or the held job would never finish.
  app.packSession->wait();
  EXPECT_EQ(app.packSession->lastResult(), PackJobResult::kFinished);
  EXPECT_EQ(progress.标签_打包进度提示.text(), "打包完成，请选择需要的操作");
  EXPECT_TRUE(boxTexts().empty());
  PackedFileParts parts = packedOutput();
  // Both files of the folder are packed, so the whole-folder option is on by default.
  EXPECT_EQ(entryNames(parts), (std::vector<std::string>{"notes.txt", "第一课.pptx"}));
  EXPECT_EQ(parts.settings.fileName, "第一课.pptx");
  EXPECT_EQ(parts.settings.useModule, 1);
  EXPECT_EQ(parts.settings.title, "Tervalo播放器");
  // The temp folder ends empty, so the run leaves no working files behind.
  EXPECT_EQ(temp.entryCount(), 0u);

  // Once the run has ended, a drop is taken again.
  desktop.drop({"E:\\other.pptx"});
  EXPECT_EQ(page().编辑框_文件路径.text(), "E:\\other.pptx");
}

TEST_F(PackRun, PasswordAndOptionsReachTheRun) {
  chooseSource();
  PackPage& p = page();
  ui::input::tick(p.选择框_使用密码);
  ui::input::type(p.编辑框_密码, "秘密");
  ui::input::type(p.编辑框_再次输入密码, "秘密");
  // Three ticks leave the box opposite to its start; the note on the third says it ends off.
  ui::input::tick(p.选择框_是否打包同目录下所有文件);
  ui::input::tick(p.选择框_是否打包同目录下所有文件);
  ui::input::tick(p.选择框_是否打包同目录下所有文件);  // off: the presentation alone
  ui::input::choose(p.组合框_界面, 1);
  ui::input::tick(p.选择框_使用打包模块);  // off
  ASSERT_TRUE(ui::input::click(p.按钮_打包));
  // The password is set as the click is handled, before the run has ended.
  EXPECT_EQ(app.globals.playerPassword.get(), "秘密");
  app.packSession->wait();
  ASSERT_EQ(app.packSession->lastResult(), PackJobResult::kFinished);
  PackedFileParts parts = packedOutput();
  EXPECT_EQ(entryNames(parts), std::vector<std::string>{"第一课.pptx"});
  EXPECT_EQ(parts.settings.interfaceMode, 1);
  EXPECT_EQ(parts.settings.useModule, 0);
  // With the module off, no module bytes are stored in the output.
  EXPECT_EQ(parts.moduleSize, 0u);
  // The password is stored sealed with the same fixed passphrase as the stub and module.
  EXPECT_EQ(DataCipher::decrypt(parts.settings.cipheredPassword, kFixedPassPhrase), bytesOf("秘密"));
}

TEST_F(PackRun, FinishedRunKeepsItsPageUntilReturn) {
  chooseSource();
  ASSERT_TRUE(ui::input::click(page().按钮_打包));
  app.packSession->wait();
  ASSERT_EQ(app.packSession->lastResult(), PackJobResult::kFinished);
  PackProgressPage& progress = main().progress;
  EXPECT_EQ(progress.标签_打包进度.width(), 720);
  EXPECT_EQ(main().高级选择夹1.currentPage(), kPackProgressPage);
  EXPECT_EQ(app.globals.packPageActive, 1);
  EXPECT_TRUE(progress.按钮_返回.visible());
  EXPECT_FALSE(progress.按钮_停止打包.visible());
  // Only the return button leaves the finished run's page and clears packPageActive.
  ASSERT_TRUE(ui::input::click(progress.按钮_返回));
  EXPECT_EQ(app.globals.packPageActive, 0);
  EXPECT_EQ(main().高级选择夹1.currentPage(), kPackPage);
}

TEST_F(PackRun, FailedRunShowsItsMessageThenThePackPageReadyAgain) {
  struct Case {
    const char* name;
    ByteSet stub;
    ByteSet module;
    std::string box;
  };
  const ByteSet stub = DataCipher::encrypt(fixtureProgram(5000, 1), kFixedPassPhrase);
  const Case cases[] = {
      {"stub not sealed", ByteSet(64, 7), stub, "打包失败，请稍候重试！"},
      {"module not sealed", stub, ByteSet(64, 7), "打包失败\r\n原因:播放模块有错误"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f;
    // Written after the fixture's constructor, replacing one sealed file with bytes that cannot be
    // opened.
    writeFile(f.program.file("qm.sj"), c.stub);
    writeFile(f.program.file("bf10.sj"), c.module);
    f.chooseSource();
    // The message shows while the progress page is still up.
    int pageDuringBox = -1;
    // The callback records which page is current while the box is up.
    f.desktop.onMessageBox([&](const ui::ScriptedDesktop::MessageBoxCall&) {
      pageDuringBox = f.main().高级选择夹1.currentPage();
    });
    ASSERT_TRUE(ui::input::click(f.page().按钮_打包));
    f.app.packSession->wait();
    EXPECT_EQ(f.app.packSession->lastResult(), PackJobResult::kFailed);
    EXPECT_EQ(f.boxTexts(), std::vector<std::string>{c.box});
    EXPECT_EQ(pageDuringBox, kPackProgressPage);
    // After the box, the page returns to the pack page and progress state is reset for another
    // run.
    EXPECT_EQ(f.main().高级选择夹1.currentPage(), kPackPage);
    EXPECT_EQ(f.app.globals.packPageActive, 0);
    EXPECT_EQ(f.main().progress.标签_打包进度.width(), 0);
    EXPECT_EQ(f.main().progress.按钮_暂停打包.pictures(), pictures::pauseLook());
    EXPECT_EQ(f.temp.entryCount(), 0u);
  }
}

TEST_F(PackRun, StopWhilePausedRestoresPauseForTheNextRun) {
  holdJobAtItsStart();
  chooseSource();
  PackProgressPage& progress = main().progress;
  ASSERT_TRUE(ui::input::click(page().按钮_打包));
  ASSERT_TRUE(ui::input::click(progress.按钮_暂停打包));
  EXPECT_TRUE(app.packSession->paused());
  EXPECT_EQ(progress.按钮_暂停打包.pictures(), pictures::resumeLook());
  EXPECT_EQ(progress.标签_打包进度提示.text(), "暂停");
  // Scripts Yes for the confirmation that the stop button asks for.
  desktop.answerMessageBox(kResultYes);
  ASSERT_TRUE(ui::input::click(progress.按钮_停止打包));
  // The stop takes effect on the page at once, before the held job has ended.
  EXPECT_EQ(progress.按钮_暂停打包.pictures(), pictures::pauseLook());
  EXPECT_EQ(main().高级选择夹1.currentPage(), kPackPage);
  releaseJob();
  app.packSession->wait();
  EXPECT_EQ(app.packSession->lastResult(), PackJobResult::kStopped);
  EXPECT_EQ(temp.entryCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists(outputNative()));

  // The next run pauses at the first click and resumes at the second.
  holdJobAtItsStart();
  // A second run on the same fixture; the fresh hold blocks it again.
  ASSERT_TRUE(ui::input::click(page().按钮_打包));
  ASSERT_TRUE(ui::input::click(progress.按钮_暂停打包));
  EXPECT_TRUE(app.packSession->paused());
  EXPECT_EQ(progress.按钮_暂停打包.pictures(), pictures::resumeLook());
  ASSERT_TRUE(ui::input::click(progress.按钮_暂停打包));
  EXPECT_FALSE(app.packSession->paused());
  EXPECT_EQ(progress.按钮_暂停打包.pictures(), pictures::pauseLook());
  EXPECT_EQ(progress.标签_打包进度提示.text(), "打包中...");
  releaseJob();
  app.packSession->wait();
  EXPECT_EQ(app.packSession->lastResult(), PackJobResult::kFinished);
}

}  // namespace
