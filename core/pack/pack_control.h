// The pack job's control point: pause, resume and stop, passed by the job between its steps.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

// Pause and stop, passed between steps and between the archive's 16 KiB pieces.
class PackControl {
 public:
  void pause();
  void resume();
  void stop();  // also wakes a paused job
  bool paused() const;
  bool stopped() const;
  // Blocks while paused; false once stopped.
  bool checkpoint();
  // Like checkpoint, then runs effect while holding the guard, so a stop that has returned is
  // never followed by an effect of the run. effect must not wait for the user-interface thread.
  bool whileRunning(const std::function<void()>& effect);
  // Stops; true for the caller whose call did it, false when the run was stopped already.
  bool stopFirst();

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool paused_ = false;
  bool stopped_ = false;
};
