// Playing the extracted presentation: through a presentation program's automation interface when
// one is registered, else through the shell's "open" verb, and waiting until the show is over.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/failure.h"

// One presentation program, reached through its automation interface.
class ShowProgram {
 public:
  virtual ~ShowProgram() = default;
  // The program was already running for the user (visible, or holding presentations) when the
  // player reached it; such a program is left running afterwards.
  virtual bool wasInUse() = 0;
  virtual Status openReadOnly(const std::string& path) = 0;
  virtual Outcome<int> slideCount() = 0;
  // Runs the show from first to last (last below first: to the end).
  virtual Status startShow(int first, int last) = 0;
  // False once the show's window is gone, or the presentation or the program with it.
  virtual bool showRunning() = 0;
  virtual void closePresentation() = 0;
  virtual void quit() = 0;
};

enum class ShellStart {
  kFailed,           // nothing is registered that opens the file
  kStartedProcess,   // a process was started for it, which can be waited for
  kHandedOver,       // the shell passed it on without a process to wait for
};

// What playing needs of the system; a scripted twin stands in for it in tests.
class PlaySystem {
 public:
  virtual ~PlaySystem() = default;
  // The program registered under progId, started or reached; null when there is none.
  virtual std::unique_ptr<ShowProgram> connect(std::string_view progId) = 0;
  virtual ShellStart shellOpen(const std::string& path) = 0;
  // Blocks until the process that shellOpen started has ended.
  virtual void waitForStartedProcess() = 0;
  // Some program has the file open (so deleting it now would fail or pull it from under it).
  virtual bool fileInUse(const std::string& path) = 0;
  virtual void pause(int milliseconds) = 0;
  virtual std::uint64_t milliseconds() = 0;
};

// The automation interfaces tried, in order: PowerPoint's, then WPS's two names.
inline constexpr std::string_view kShowProgIds[] = {"PowerPoint.Application", "KWPP.Application", "WPP.Application"};

// How often the show and the file are looked at while waiting.
inline constexpr int kShowPollMs = 500;
inline constexpr int kFilePollMs = 1000;
// A program the shell starts may hand the file to one already running and end at once; the file
// is kept at least this long after the start unless it has been seen open and then closed.
inline constexpr int kHandOverGraceMs = 5000;

enum class PlayResult { kPlayedByModule, kPlayedByProgram, kPlayedByShell, kNoProgram };

// Opens the presentation read-only in the first automation program that takes it, starts the show
// at the slide the start-slide text gives, waits for its end and closes it (quitting a program
// that was started for it). Without such a program it asks the shell, then waits for the process
// and for the file to be let go. Returns once the presentation can be removed.
PlayResult playPresentation(PlaySystem& system, const std::string& path, std::string_view startSlideText);
