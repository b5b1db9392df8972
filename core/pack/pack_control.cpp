// The control point: a paused job blocks on a condition variable until resumed or stopped.
#include "core/pack/pack_control.h"

void PackControl::pause() {
  std::lock_guard lock(mutex_);
  // Only the flag is set; waiters block at their next checkpoint or whileRunning.
  paused_ = true;
}

void PackControl::resume() {
  {
    std::lock_guard lock(mutex_);
    paused_ = false;
  }
  // Notifying after the lock is released lets woken waiters take the mutex at once.
  wake_.notify_all();
}

void PackControl::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_all();
}

bool PackControl::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

bool PackControl::stopped() const {
  std::lock_guard lock(mutex_);
  return stopped_;
}

bool PackControl::whileRunning(const std::function<void()>& effect) {
  std::unique_lock lock(mutex_);
  // A stop also ends the wait, so a paused job can still be stopped.
  wake_.wait(lock, [&] { return !paused_ || stopped_; });
  if (stopped_) return false;
  // The mutex stays held, so stop() blocks until effect returns.
  effect();
  return true;
}

bool PackControl::stopFirst() {
  bool first;
  {
    std::lock_guard lock(mutex_);
    // Only the call that turns stopped_ from false to true gets true.
    first = !stopped_;
    stopped_ = true;
  }
  wake_.notify_all();
  return first;
}

bool PackControl::checkpoint() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return !paused_ || stopped_; });
  return !stopped_;
}
