// The pack session: one run of the pack job at a time on a worker thread of its own.
#pragma once

#include <memory>
#include <mutex>
#include <thread>

#include "core/pack/pack_job.h"

// One run at a time on a worker thread, paused, resumed and stopped from another thread.
class PackSession {
 public:
  explicit PackSession(PackJobEvents& events) : events_(events) {}
  ~PackSession();
  PackSession(const PackSession&) = delete;
  PackSession& operator=(const PackSession&) = delete;

  // Starts runPackJob on a new thread, neither paused nor stopped; a previous run is stopped and
  // joined first.
  void start(PackJobInputs inputs);
  // The run stops making progress at its next control point, until resumed.
  void pause();
  void resume();
  // Paused and not stopped.
  bool paused() const;
  // Stops the run: its later steps do not run and its temporary files are removed. Once this
  // returns the run reports nothing more; stopped() is reported here, on the caller's thread.
  void stop();
  // Waits until the current run's thread has ended.
  void wait();
  bool jobRunning() const;
  PackJobResult lastResult() const;

 private:
  std::shared_ptr<PackControl> currentControl() const;

  PackJobEvents& events_;
  std::thread thread_;
  // The current run's control; there is one before the first run too, so that pausing always has
  // a state to show.
  std::shared_ptr<PackControl> control_ = std::make_shared<PackControl>();
  mutable std::mutex mutex_;
  bool running_ = false;
  PackJobResult lastResult_ = PackJobResult::kStopped;
};
