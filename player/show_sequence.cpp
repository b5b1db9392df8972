// The playing sequence over the system's seams: automation programs in order, then the shell.
#include "player/show_sequence.h"

#include "player/start_slide.h"

namespace {

// One program's turn: false when it could not show the presentation, and was left as it was found.
bool playWith(PlaySystem& system, ShowProgram& program, const std::string& path, std::string_view startSlideText) {
  const bool startedForUs = !program.wasInUse();
  auto leave = [&] {
    if (startedForUs) program.quit();
  };
  if (!program.openReadOnly(path)) {
    leave();
    return false;
  }
  Outcome<int> count = program.slideCount();
  const int slides = count ? *count : 0;
  const int first = startSlideOf(startSlideText, slides);
  if (!program.startShow(first, slides)) {
    program.closePresentation();
    leave();
    return false;
  }
  while (program.showRunning()) system.pause(kShowPollMs);
  program.closePresentation();
  leave();
  return true;
}

void waitForShellShow(PlaySystem& system, const std::string& path, ShellStart start) {
  const std::uint64_t started = system.milliseconds();
  if (start == ShellStart::kStartedProcess) system.waitForStartedProcess();
  // The file may still be open in a program the started one handed it to: wait until it has been
  // let go, giving a program that has not opened it yet the grace time to do so.
  bool seenOpen = false;
  for (;;) {
    if (system.fileInUse(path)) {
      seenOpen = true;
    } else if (seenOpen || system.milliseconds() - started >= kHandOverGraceMs) {
      return;
    }
    system.pause(kFilePollMs);
  }
}

}  // namespace

PlayResult playPresentation(PlaySystem& system, const std::string& path, std::string_view startSlideText) {
  for (std::string_view progId : kShowProgIds) {
    std::unique_ptr<ShowProgram> program = system.connect(progId);
    if (program && playWith(system, *program, path, startSlideText)) return PlayResult::kPlayedByProgram;
  }
  ShellStart start = system.shellOpen(path);
  if (start == ShellStart::kFailed) return PlayResult::kNoProgram;
  waitForShellShow(system, path, start);
  return PlayResult::kPlayedByShell;
}
