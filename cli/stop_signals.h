// Ctrl+C, SIGTERM and SIGHUP (on Windows the console's control events) while a command runs: the
// command stops through its own control and removes what it made, then ends as the signal would.
#pragma once

#include <functional>
#include <memory>

class StopSignals {
 public:
  // Watches from now on; onStop runs once, on a thread of its own, when the first signal comes.
  // Make this before any other thread, so that the signals reach the watcher alone.
  explicit StopSignals(std::function<void()> onStop);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that came; 0 while none has.
  int received() const;

  // Ends the process as the received signal ends it when nobody catches it.
  [[noreturn]] void endAsSignalled();

 private:
  struct State;
  std::unique_ptr<State> state_;
};
