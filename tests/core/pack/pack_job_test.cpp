// The pack job end to end on the calling thread and on its worker: layout, widths, failures, clean-up.
#include "core/pack/pack_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "core/cipher/data_cipher.h"
#include "core/os/os.h"
#include "core/pack/pack_session.h"
#include "core/packfile/packed_file.h"
#include "core/packed_fixtures.h"
#include "core/sparse_file.h"
#include "core/test_folder.h"
#include "core/test_files.h"

namespace {

// The program's progress bar is 720 pixels at full width; reports are recorded as its widths.
int barWidth(double fraction) { return static_cast<int>(fraction * 720 + 1e-9); }

// Records every report with the thread that made it.
class RecordingEvents final : public PackJobEvents {
 public:
  struct Event {
    std::thread::id thread;
    std::string what;
  };

  void started() override { add("started"); }
  // Progress is stored as the bar width, so a fraction of 0.5 is kept as "width 360".
  void progress(double fraction) override { add("width " + std::to_string(barWidth(fraction))); }
  void caption(std::string_view text) override { add("caption " + std::string(text)); }
  // Finished and stopped also set active_ under the same lock, so the flag and the event list
  // change together.
  void finished() override {
    std::lock_guard lock(mutex_);
    active_ = 1;
    events_.push_back({std::this_thread::get_id(), "finished"});
  }
  void failed(std::string_view message, const Failure&) override { add("failed " + std::string(message)); }
  void stopped() override {
    std::lock_guard lock(mutex_);
    active_ = 0;
    events_.push_back({std::this_thread::get_id(), "stopped"});
  }

  // Returns a copy taken under the lock, so the test can walk it while the worker keeps adding
  // reports.
  std::vector<Event> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  // Keeps each event whose text starts with prefix (rfind at position 0 tests only the start) and
  // strips that prefix: "width 720" with prefix "width " gives "720".
  std::vector<std::string> list(const std::string& prefix) {
    std::vector<std::string> out;
    for (const Event& e : events()) {
      if (e.what.rfind(prefix, 0) == 0) out.push_back(e.what.substr(prefix.size()));
    }
    return out;
  }
  // What the page's packPageActive would be: 1 once finished, 0 once stopped.
  int active() {
    std::lock_guard lock(mutex_);
    return active_;
  }

 private:
  void add(std::string what) {
    std::lock_guard lock(mutex_);
    events_.push_back({std::this_thread::get_id(), std::move(what)});
  }
  // Guards events_ and active_, because both the worker thread and the test thread report.
  std::mutex mutex_;
  std::vector<Event> events_;
  // Starts at 1, so only a stopped report brings it to 0.
  int active_ = 1;
};


// Each fixture has four empty folders: program holds the encrypted stub and modules, source holds
// the presentation and a second file, out receives the output, and temp holds the temporary files.
struct Fixture {
  TestFolder program, temp, source, out;
  ByteSet stub = fixtureProgram(5000, 1), module3 = fixtureProgram(3000, 2), module10 = fixtureProgram(4000, 3);
  PlainPackOptions options;
  PlainPlayerAppearance look;

  Fixture() {
    // The job reads these pieces encrypted with kFixedPassPhrase; the failure cases delete or
    // spoil them.
    writeFile(program.file("qm.sj"), DataCipher::encrypt(stub, kFixedPassPhrase));
    writeFile(program.file("bf3.sj"), DataCipher::encrypt(module3, kFixedPassPhrase));
    writeFile(program.file("bf10.sj"), DataCipher::encrypt(module10, kFixedPassPhrase));
    writeFile(source.file("课件 1.pptx"), fixtureBytes(70000, 4));
    writeFile(source.file("notes.txt"), bytesOf(std::string(2000, 'n')));
    // A single presentation rather than the folder, so notes.txt is packed only when
    // packWholeFolderValue is set.
    options.sourcePathValue = source.file("课件 1.pptx");
    options.sourceFolderValue = source.path();
    options.moduleKindValue = kModuleKindPptx;
    options.outputPathValue = out.file("输出 文件.exe");
    options.packWholeFolderValue = false;
  }
  // The inputs point at the fixture's options and appearance, so the fixture must outlive the run;
  // the temporary folder ends in a backslash, like the result of os::tempFolder.
  PackJobInputs inputs(std::string password = "|") {
    PackJobInputs in;
    in.options = &options;
    in.appearance = &look;
    in.playerPassword = std::move(password);
    in.programFolder = program.path();
    in.tempFolder = temp.path() + "\\";
    return in;
  }
};

// Joins the pieces in order into one byte set, to compare against the start of an output.
ByteSet concat(std::initializer_list<ByteSet> parts) {
  ByteSet out;
  for (const ByteSet& p : parts) appendBytes(out, p);
  return out;
}

TEST(PackJob, SingleFileWithModuleAndPassword) {
  Fixture f;
  RecordingEvents report;
  PackControl control;
  // A non-ASCII password shows that it travels as bytes into the ciphered settings field.
  ASSERT_EQ(runPackJob(f.inputs("秘密"), report, control), PackJobResult::kFinished);
  EXPECT_EQ(report.events().front().what, "started");
  // Reports are compared as bar widths, so 720 is the full bar; a single entry adds no width
  // between 8 and 703.
  EXPECT_EQ(report.list("width "), (std::vector<std::string>{"2", "5", "8", "703", "705", "708", "720"}));
  EXPECT_EQ(report.list("caption "), (std::vector<std::string>{"打包完成，请选择需要的操作"}));
  EXPECT_EQ(report.list("finished").size(), 1u);
  EXPECT_EQ(report.active(), 1);
  EXPECT_EQ(f.temp.entryCount(), 0u);

  ByteSet output = readFile(f.options.outputPathValue);
  std::string reason;
  auto parts = parsePackedFile(output, reason);
  ASSERT_TRUE(parts) << reason;
  ByteSet sep = bytesOf(kBlockSeparator);
  // The expected layout is stub, separator, the pptx module, separator, and then the settings.
  ByteSet head = concat({f.stub, sep, f.module10, sep});
  ASSERT_GT(output.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), output.begin()));
  EXPECT_EQ(parts->stubSize, f.stub.size());
  EXPECT_EQ(parts->moduleSize, f.module10.size());
  // The settings start right after the second separator.
  EXPECT_EQ(parts->settingsOffset, head.size());
  EXPECT_EQ(parts->settings.fileName, "课件 1.pptx");
  EXPECT_EQ(parts->settings.useModule, 1);
  // The stored password decrypts with the fixed pass phrase back to the bytes that were given.
  EXPECT_EQ(DataCipher::decrypt(parts->settings.cipheredPassword, kFixedPassPhrase), bytesOf("秘密"));
  ASSERT_EQ(parts->entries.size(), 1u);
  EXPECT_EQ(parts->entries[0].name, "课件 1.pptx");
  EXPECT_EQ(parts->entries[0].size, 70000u);
}

TEST(PackJob, ReplacesAnExistingOutput) {
  Fixture f;
  // The earlier output is a 300000-byte file that the run has to replace; afterwards the output
  // must parse as a packed file.
  writeFile(f.options.outputPathValue, ByteSet(300000, 'x'));
  RecordingEvents report;
  PackControl control;
  ASSERT_EQ(runPackJob(f.inputs(), report, control), PackJobResult::kFinished);
  std::string reason;
  EXPECT_TRUE(parsePackedFile(readFile(f.options.outputPathValue), reason)) << reason;
}

TEST(PackJob, FolderWithoutModuleAndPptModuleKind) {
  Fixture f;
  // Packing the whole folder without a module puts nothing between the two separators and stores
  // useModule as 0.
  f.options.packWholeFolderValue = true;
  f.options.useModuleValue = false;
  RecordingEvents report;
  PackControl control;
  ASSERT_EQ(runPackJob(f.inputs(), report, control), PackJobResult::kFinished);
  std::vector<std::string> widths = report.list("width ");
  // Two entries: 50 % and 100 %, then back to 703.
  EXPECT_EQ(widths, (std::vector<std::string>{"2", "5", "8", "360", "710", "703", "705", "708", "720"}));
  ByteSet output = readFile(f.options.outputPathValue);
  std::string reason;
  auto parts = parsePackedFile(output, reason);
  ASSERT_TRUE(parts) << reason;
  ByteSet head = concat({f.stub, bytesOf(kBlockSeparator), bytesOf(kBlockSeparator)});
  EXPECT_TRUE(std::equal(head.begin(), head.end(), output.begin()));
  EXPECT_EQ(parts->settings.useModule, 0);
  std::set<std::string> names;
  for (const ArchiveEntry& e : parts->entries) names.insert(e.name);
  EXPECT_EQ(names, (std::set<std::string>{"notes.txt", "课件 1.pptx"}));

  // A second fixture with the ppt kind checks that module3 lands where module10 lands for pptx.
  Fixture g;
  g.options.moduleKindValue = kModuleKindPpt;
  RecordingEvents report3;
  PackControl control3;
  ASSERT_EQ(runPackJob(g.inputs(), report3, control3), PackJobResult::kFinished);
  ByteSet out3 = readFile(g.options.outputPathValue);
  ByteSet head3 = concat({g.stub, bytesOf(kBlockSeparator), g.module3, bytesOf(kBlockSeparator)});
  EXPECT_TRUE(std::equal(head3.begin(), head3.end(), out3.begin()));
}

TEST(PackJob, FailuresReportTheirMessageAndLeaveNoTemporaryFile) {
  struct Case {
    const char* name;
    // Captureless lambdas convert to these function pointers, so each case can be a plain table
    // row.
    void (*spoil)(Fixture&);
    std::string message;
    std::string (*failedPath)(Fixture&);  // where the failure that the run keeps lies
  };
  // Each case spoils one input; message is the text the user sees, and failedPath is the path
  // named by the kept failure. The sparse 300 MiB stub takes little disk room yet must still be
  // refused. With the output folder missing, the kept failure names the temporary name beside the
  // output, tervalo0.tmp, rather than the output itself.
  const Case cases[] = {
      {"module missing", [](Fixture& f) { os::deleteFile(f.program.file("bf10.sj")); }, "打包失败\r\n原因:播放模块有错误",
       [](Fixture& f) { return f.program.file("bf10.sj"); }},
      {"module corrupt", [](Fixture& f) { writeFile(f.program.file("bf10.sj"), ByteSet(16, 7)); }, "打包失败\r\n原因:播放模块有错误",
       [](Fixture& f) { return f.program.file("bf10.sj"); }},
      {"stub missing", [](Fixture& f) { os::deleteFile(f.program.file("qm.sj")); }, "打包失败，请稍候重试！",
       [](Fixture& f) { return f.program.file("qm.sj"); }},
      {"stub far too large", [](Fixture& f) { makeSparseFile(f.program.native() / "qm.sj", std::uint64_t(300) << 20); },
       "打包失败，请稍候重试！", [](Fixture& f) { return f.program.file("qm.sj"); }},
      {"source vanished", [](Fixture& f) { os::deleteFile(f.options.sourcePathValue); }, "打包失败，请稍候重试！",
       [](Fixture& f) { return f.options.sourcePathValue; }},
      {"output folder missing", [](Fixture& f) { f.options.outputPathValue = f.out.file("no\\such\\a.exe"); },
       "打包失败，请稍候重试！", [](Fixture& f) { return f.out.file("no\\such\\tervalo0.tmp"); }},
  };
  // A fresh fixture per case, so no spoil carries over to the next case.
  for (const Case& c : cases) {
    Fixture f;
    c.spoil(f);
    RecordingEvents report;
    PackControl control;
    Failure failure;
    // Passing a Failure asks the run to keep the failure it ends on.
    EXPECT_EQ(runPackJob(f.inputs(), report, control, &failure), PackJobResult::kFailed) << c.name;
    EXPECT_EQ(report.list("failed "), (std::vector<std::string>{c.message})) << c.name;
    // The failure is shown first, then the run reports itself stopped, once.
    EXPECT_EQ(report.events().back().what, "stopped") << c.name;
    EXPECT_EQ(report.list("stopped").size(), 1u) << c.name;
    // active() reads 0 because the stopped report came after the failure.
    EXPECT_EQ(report.active(), 0) << c.name;
    EXPECT_TRUE(report.list("finished").empty()) << c.name;
    EXPECT_TRUE(report.list("caption ").empty()) << c.name;
    EXPECT_EQ(f.temp.entryCount(), 0u) << c.name;
    EXPECT_EQ(failure.path, c.failedPath(f)) << c.name << ": " << failure.what;
    EXPECT_FALSE(failure.what.empty()) << c.name;
  }
}

// The join writes a fresh name beside the output and replaces the output only when it is checked.
TEST(PackJob, OutputIsReplacedOnlyByACompleteJoin) {
  {
    // The run must fail naming the folder, leave the folder and its file untouched, and remove
    // whatever it wrote beside the folder.
    SCOPED_TRACE("a folder in the output's place");
    Fixture f;
    std::filesystem::create_directory(f.out.native() / "folder.exe");
    writeFile(f.out.file("folder.exe\\inside"), {1, 2, 3});
    f.options.outputPathValue = f.out.file("folder.exe");
    RecordingEvents report;
    PackControl control;
    Failure failure;
    EXPECT_EQ(runPackJob(f.inputs(), report, control, &failure), PackJobResult::kFailed);
    EXPECT_EQ(failure.path, f.out.file("folder.exe"));
    EXPECT_TRUE(os::isDirectory(f.out.file("folder.exe")));
    EXPECT_EQ(readFile(f.out.file("folder.exe\\inside")), (ByteSet{1, 2, 3}));
    EXPECT_EQ(f.out.entryCount(), 1u);  // nothing of the join stays beside it
    EXPECT_EQ(f.temp.entryCount(), 0u);
  }
  {
    // Output and source are the same file, yet the archive holds the whole presentation, so the
    // presentation is read before the output is replaced; the source folder keeps just its two
    // files.
    SCOPED_TRACE("the output is the presentation itself");
    Fixture f;
    ByteSet presentation = readFile(f.options.sourcePathValue);
    f.options.outputPathValue = f.options.sourcePathValue;
    RecordingEvents report;
    PackControl control;
    ASSERT_EQ(runPackJob(f.inputs(), report, control), PackJobResult::kFinished);
    ByteSet output = readFile(f.options.sourcePathValue);
    std::string reason;
    auto parts = parsePackedFile(output, reason);
    ASSERT_TRUE(parts) << reason;
    ASSERT_EQ(parts->entries.size(), 1u);
    EXPECT_EQ(parts->entries[0].size, presentation.size());  // the archive holds the whole presentation
    EXPECT_EQ(f.source.entryCount(), 2u);
    EXPECT_EQ(f.temp.entryCount(), 0u);
  }
}

// Each round starts a run, pauses after a random moment, then stops it either running or paused,
// and checks which reports arrive and which files remain.
TEST(PackSession, PauseResumeAndStopAtRandomMoments) {
  Fixture f;
  // A folder of many small files gives the stop many places to land.
  for (int i = 0; i < 60; ++i) writeFile(f.source.file("f" + std::to_string(i) + ".bin"), fixtureBytes(40000, 10 + i));
  f.options.packWholeFolderValue = true;
  // A fixed seed repeats the same waits on every run, though thread timing still varies.
  std::mt19937 rng(42);
  const ByteSet earlier = bytesOf("an earlier output");
  for (int round = 0; round < 25; ++round) {
    RecordingEvents report;
    PackSession session(report);
    // An earlier output is written each round so that an unfinished run can be checked against it.
    writeFile(f.options.outputPathValue, earlier);
    std::thread::id main = std::this_thread::get_id();
    session.start(f.inputs());
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    session.pause();
    EXPECT_TRUE(session.paused());
    // This is the number of reports at the pause; while the job is still running, any later
    // reports must come from the test thread.
    std::size_t frozen = report.events().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (session.jobRunning()) {
      // Only this thread's own reports may have come meanwhile.
      auto events = report.events();
      for (std::size_t i = frozen; i < events.size(); ++i) EXPECT_EQ(events[i].thread, main) << events[i].what;
    }
    // Even rounds resume and then stop while running; odd rounds stop while still paused.
    if (round % 2 == 0) {
      session.resume();  // then stop while running
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 5000));
    }
    std::size_t stopAt = report.events().size();
    session.stop();
    session.wait();
    // The job may still report until the stop lands; after the stop's own report it must not.
    auto events = report.events();
    // Reports from the worker may land after stopAt until the stop's own report arrives; from the
    // first test-thread report onward, none may come from the worker.
    std::size_t i = stopAt;
    while (i < events.size() && events[i].thread != main) ++i;
    for (; i < events.size(); ++i) EXPECT_EQ(events[i].thread, main) << events[i].what;
    EXPECT_FALSE(session.paused());  // ready for the next run
    // active() is 0 here even after a finished run, because stop reports stopped then too, as the
    // next test shows.
    EXPECT_EQ(report.active(), 0);
    EXPECT_EQ(f.temp.entryCount(), 0u) << "round " << round;
    // Beside the output nothing stays; a run that did not finish left the earlier output whole.
    EXPECT_EQ(f.out.entryCount(), 1u) << "round " << round;
    // An unfinished run must show no completion caption and leave the earlier output unchanged
    // byte for byte.
    if (session.lastResult() != PackJobResult::kFinished) {
      for (const std::string& caption : report.list("caption ")) EXPECT_NE(caption, "打包完成，请选择需要的操作");
      EXPECT_EQ(readFile(f.options.outputPathValue), earlier) << "round " << round;
    }
  }
}

// Pausing works with no run, a start clears a pending pause, and a stop after a finished run still
// reports stopped.
TEST(PackSession, PausedOnlyBetweenPauseAndResumeOrStop) {
  Fixture f;
  RecordingEvents report;
  PackSession session(report);
  EXPECT_FALSE(session.paused());
  session.pause();
  EXPECT_TRUE(session.paused());
  session.resume();
  EXPECT_FALSE(session.paused());
  session.pause();
  session.start(f.inputs());  // a new run starts unpaused
  EXPECT_FALSE(session.paused());
  session.wait();
  EXPECT_EQ(session.lastResult(), PackJobResult::kFinished);
  EXPECT_EQ(report.list("stopped").size(), 0u);
  session.stop();
  EXPECT_EQ(report.events().back().what, "stopped");
}

}  // namespace
