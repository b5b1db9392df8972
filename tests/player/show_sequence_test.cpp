// The playing sequence against a scripted system: which program is asked, what it is told, how long
// the player waits, and when it gives up on automation for the shell.
#include "player/show_sequence.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// What one scripted program does; every call is written to the shared log.
struct ProgramScript {
  // Makes wasInUse true: the program was running before the player connected, so it is closed
  // afterwards but not quit.
  bool inUse = false;
  bool opens = true;
  int slides = 10;  // below 0: counting fails
  bool shows = true;
  // With the default 2 the show is seen running twice, and each time the player logs a pause of
  // 500 before polling again.
  int runningPolls = 2;  // answers "running" this often, then "ended"
};

class ScriptedProgram final : public ShowProgram {
 public:
  // The script is copied and polls_ starts at 0, so each connect gets a fresh poll count; the log
  // is shared with the system.
  ScriptedProgram(const ProgramScript& script, Log& log) : s_(script), log_(log) {}
  bool wasInUse() override { return s_.inUse; }
  Status openReadOnly(const std::string& path) override {
    log_.push_back("open read-only " + path);
    if (!s_.opens) return Failure{"refused", path, 0};
    return Status();
  }
  Outcome<int> slideCount() override {
    if (s_.slides < 0) return Failure{"cannot count", "", 0};
    return s_.slides;
  }
  Status startShow(int first, int last) override {
    log_.push_back("show " + std::to_string(first) + ".." + std::to_string(last));
    if (!s_.shows) return Failure{"no show", "", 0};
    return Status();
  }
  // True for the first runningPolls calls, then false for good.
  bool showRunning() override { return polls_++ < s_.runningPolls; }
  void closePresentation() override { log_.push_back("close"); }
  void quit() override { log_.push_back("quit"); }

 private:
  ProgramScript s_;
  Log& log_;
  int polls_ = 0;
};

class ScriptedSystem final : public PlaySystem {
 public:
  std::map<std::string, ProgramScript> programs;  // by ProgID; missing: not registered
  ShellStart shell = ShellStart::kStartedProcess;
  // Added to the fake clock by waitForStartedProcess, so a long process leaves less time to watch
  // the file.
  int processMs = 1000;   // how long the started process runs
  std::vector<bool> fileOpen;  // answers of fileInUse in turn; then false
  Log log;
  // Fake clock in milliseconds, moved only by pause and waitForStartedProcess and read through
  // milliseconds().
  std::uint64_t now = 0;

  std::unique_ptr<ShowProgram> connect(std::string_view progId) override {
    log.push_back("connect " + std::string(progId));
    auto found = programs.find(std::string(progId));
    if (found == programs.end()) return nullptr;
    return std::make_unique<ScriptedProgram>(found->second, log);
  }
  ShellStart shellOpen(const std::string& path) override {
    log.push_back("shell open " + path);
    return shell;
  }
  void waitForStartedProcess() override {
    log.push_back("wait for process");
    now += processMs;
  }
  bool fileInUse(const std::string&) override {
    // Answers past the end of the script are false, so an empty script means the file is never
    // seen open.
    bool open = answered_ < fileOpen.size() && fileOpen[answered_];
    ++answered_;
    return open;
  }
  void pause(int milliseconds) override {
    log.push_back("pause " + std::to_string(milliseconds));
    now += milliseconds;
  }
  std::uint64_t milliseconds() override { return now; }

 private:
  std::size_t answered_ = 0;
};

// A non-ASCII path in a play folder, compared verbatim in every log line that carries it.
const std::string kPath = "C:\\Temp\\TervaloPlay1\\课件.pptx";

// Default script: 10 slides, so start "3" gives show 3..10; two running polls give two 500 ms
// pauses; the program was not in use, so it is closed and quit.
TEST(ShowSequence, AutomationOpensReadOnlyStartsAtTheSlideAndWaitsForTheEnd) {
  ScriptedSystem system;
  system.programs["PowerPoint.Application"] = ProgramScript{};
  EXPECT_EQ(playPresentation(system, kPath, "3"), PlayResult::kPlayedByProgram);
  // A program started for the player is quit afterwards.
  const Log expected = {"connect PowerPoint.Application", "open read-only " + kPath, "show 3..10", "pause 500",
                        "pause 500", "close", "quit"};
  EXPECT_EQ(system.log, expected);
}

TEST(ShowSequence, ProgramsAreTriedInOrderAndLeftAsFound) {
  struct Case {
    const char* what;
    std::map<std::string, ProgramScript> programs;
    std::string startSlide;
    PlayResult result;
    Log log;
  };
  // Already running and ended at once: closed afterwards but not quit, with no pauses.
  ProgramScript running;
  running.inUse = true;
  running.runningPolls = 0;
  // openReadOnly fails: the program is quit without a close, since nothing was opened, and the
  // next ProgID is tried.
  ProgramScript refuses;
  refuses.opens = false;
  // startShow fails: the presentation is closed and the program quit before the next ProgID.
  ProgramScript noShow;
  noShow.shows = false;
  // slideCount fails: the start slide is passed unchanged, with 0 as the last.
  ProgramScript uncounted;
  uncounted.slides = -1;
  uncounted.runningPolls = 0;
  ProgramScript three;
  three.slides = 3;
  three.runningPolls = 0;
  const std::string open = "open read-only " + kPath;
  // Connects stop at the first ProgID that plays, and a start past the slide count falls back to
  // 1. In the last case KWPP is not registered, so connect returns null and WPP is asked next.
  const Case cases[] = {
      {"the user's own PowerPoint stays running", {{"PowerPoint.Application", running}}, "2", PlayResult::kPlayedByProgram,
       {"connect PowerPoint.Application", open, "show 2..10", "close"}},
      {"WPS under its first name", {{"KWPP.Application", three}}, "1", PlayResult::kPlayedByProgram,
       {"connect PowerPoint.Application", "connect KWPP.Application", open, "show 1..3", "close", "quit"}},
      {"WPS under its second name", {{"WPP.Application", three}}, "1", PlayResult::kPlayedByProgram,
       {"connect PowerPoint.Application", "connect KWPP.Application", "connect WPP.Application", open, "show 1..3",
        "close", "quit"}},
      {"past the last slide starts at 1", {{"PowerPoint.Application", three}}, "4", PlayResult::kPlayedByProgram,
       {"connect PowerPoint.Application", open, "show 1..3", "close", "quit"}},
      {"slides that cannot be counted", {{"PowerPoint.Application", uncounted}}, "4", PlayResult::kPlayedByProgram,
       {"connect PowerPoint.Application", open, "show 4..0", "close", "quit"}},
      {"a program that cannot open it gives way to the next",
       {{"PowerPoint.Application", refuses}, {"KWPP.Application", three}},
       "2",
       PlayResult::kPlayedByProgram,
       {"connect PowerPoint.Application", open, "quit", "connect KWPP.Application", open, "show 2..3", "close", "quit"}},
      {"a show that does not start closes the presentation",
       {{"PowerPoint.Application", noShow}, {"WPP.Application", three}},
       "2",
       PlayResult::kPlayedByProgram,
       {"connect PowerPoint.Application", open, "show 2..10", "close", "quit", "connect KWPP.Application",
        "connect WPP.Application", open, "show 2..3", "close", "quit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedSystem system;
    system.programs = c.programs;
    EXPECT_EQ(playPresentation(system, kPath, c.startSlide), c.result);
    EXPECT_EQ(system.log, c.log);
  }
}

// With kFailed nothing follows the open. A 60000 ms process and a 300 ms one both get only false
// answers, yet only the short one pauses, so the clock sets how long the file is watched. Answers
// false, false, true, true, false give four 1000 ms pauses: two waiting for the file, two while it
// is held, then the release ends it. With no answers the wait gives up after five pauses.
// kHandedOver skips the process wait: true, true, false gives two pauses.
TEST(ShowSequence, WithoutAProgramTheShellOpensItAndThePlayerWaitsForTheFile) {
  const Log asked = {"connect PowerPoint.Application", "connect KWPP.Application", "connect WPP.Application",
                     "shell open " + kPath};
  struct Case {
    const char* what;
    ShellStart shell;
    int processMs;
    std::vector<bool> fileOpen;
    PlayResult result;
    Log waits;  // what follows the shell's open
  };
  const Case cases[] = {
      {"nothing can open it", ShellStart::kFailed, 0, {}, PlayResult::kNoProgram, {}},
      {"a process that ran a while and let go of the file", ShellStart::kStartedProcess, 60000, {false},
       PlayResult::kPlayedByShell, {"wait for process"}},
      {"a process that handed the file to another, which still shows it", ShellStart::kStartedProcess, 300,
       {false, false, true, true, false},
       PlayResult::kPlayedByShell,
       {"wait for process", "pause 1000", "pause 1000", "pause 1000", "pause 1000"}},
      {"a process that ended at once and nothing opened the file", ShellStart::kStartedProcess, 300, {},
       PlayResult::kPlayedByShell,
       {"wait for process", "pause 1000", "pause 1000", "pause 1000", "pause 1000", "pause 1000"}},
      {"handed over without a process, file held", ShellStart::kHandedOver, 0, {true, true, false},
       PlayResult::kPlayedByShell, {"pause 1000", "pause 1000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedSystem system;
    system.shell = c.shell;
    system.processMs = c.processMs;
    system.fileOpen = c.fileOpen;
    EXPECT_EQ(playPresentation(system, kPath, "1"), c.result);
    // Every shell case first asks all three ProgIDs, none registered here, then opens through the
    // shell.
    Log expected = asked;
    expected.insert(expected.end(), c.waits.begin(), c.waits.end());
    EXPECT_EQ(system.log, expected);
  }
}

}  // namespace
