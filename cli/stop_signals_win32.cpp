// Stop signals on Windows: the console's control handler runs on a thread the system makes.
#include <windows.h>

#include <atomic>
#include <mutex>

#include "cli/stop_signals.h"

namespace {

// The exit code of a console program ended by Ctrl+C.
constexpr UINT kControlCExitCode = 0xC000013A;
// The number the received() of a control event gives, as Ctrl+C is SIGINT elsewhere.
constexpr int kInterrupt = 2;
// A closing console ends the process once its handler returns, or after five seconds; the
// handler waits at most this long for the command's clean-up.
constexpr DWORD kCloseWaitMilliseconds = 4000;

// One watcher at a time: the handler is the process's, not an object's.
std::mutex watchMutex;
std::function<void()> watchOnStop;
std::atomic<int> watchReceived{0};
HANDLE watchFinished = nullptr;  // set when the watching object is gone

BOOL WINAPI onControl(DWORD event) {
  std::function<void()> onStop;
  {
    std::lock_guard lock(watchMutex);
    if (watchReceived.exchange(kInterrupt) != 0) return TRUE;  // the first event stops; later ones wait
    onStop = watchOnStop;
  }
  if (onStop) onStop();
  if (event == CTRL_CLOSE_EVENT && watchFinished) WaitForSingleObject(watchFinished, kCloseWaitMilliseconds);
  return TRUE;
}

}  // namespace

struct StopSignals::State {};

StopSignals::StopSignals(std::function<void()> onStop) : state_(std::make_unique<State>()) {
  {
    std::lock_guard lock(watchMutex);
    watchOnStop = std::move(onStop);
    watchReceived = 0;
    if (!watchFinished) watchFinished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ResetEvent(watchFinished);
  }
  SetConsoleCtrlHandler(onControl, TRUE);
}

StopSignals::~StopSignals() {
  SetConsoleCtrlHandler(onControl, FALSE);
  std::lock_guard lock(watchMutex);
  watchOnStop = nullptr;
  SetEvent(watchFinished);
}

int StopSignals::received() const { return watchReceived.load(); }

void StopSignals::endAsSignalled() {
  SetEvent(watchFinished);
  ExitProcess(received() != 0 ? kControlCExitCode : 1);
}
