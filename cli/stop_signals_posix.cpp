// Stop signals on Linux: blocked everywhere and taken by one watcher thread with sigtimedwait.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <thread>

#include "cli/stop_signals.h"

namespace {

// How often the watcher looks whether it should end.
constexpr long kWatchNanoseconds = 100 * 1000 * 1000;

// The stop signals that the process has not been told to ignore: under nohup, SIGHUP stays ignored.
sigset_t stopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    sigaddset(&set, signal);
  }
  return set;
}

}  // namespace

struct StopSignals::State {
  std::thread watcher;
  std::atomic<bool> done{false};
  std::atomic<int> received{0};
  sigset_t previousMask;
};

StopSignals::StopSignals(std::function<void()> onStop) : state_(std::make_unique<State>()) {
  sigset_t set = stopSignalSet();
  // Threads made later inherit the mask, so no worker can be hit by the signal.
  pthread_sigmask(SIG_BLOCK, &set, &state_->previousMask);
  State* state = state_.get();
  state_->watcher = std::thread([state, set, onStop = std::move(onStop)] {
    const struct timespec wait = {0, kWatchNanoseconds};
    while (!state->done.load()) {
      int signal = sigtimedwait(&set, nullptr, &wait);
      if (signal <= 0) continue;
      state->received = signal;
      if (onStop) onStop();
      return;
    }
  });
}

StopSignals::~StopSignals() {
  state_->done = true;
  state_->watcher.join();
  // A second signal that came after the first stays pending and ends the process here.
  pthread_sigmask(SIG_SETMASK, &state_->previousMask, nullptr);
}

int StopSignals::received() const { return state_->received.load(); }

void StopSignals::endAsSignalled() {
  int signal = received();
  if (signal == 0) _exit(1);
  ::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  _exit(128 + signal);
}
