// Worker threads of the online pages: each runs once and ends by itself; the program's exit stops
// taking new ones and joins the rest (after closing the network, so that none waits on it).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace online {

class Workers {
 public:
  Workers() = default;
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  ~Workers() { stopAndJoin(); }

  // Runs work on a new thread; false (and nothing runs) once stopped. Threads that have ended
  // are joined here, so that many openings of a page do not pile up threads.
  bool start(std::function<void()> work);
  // Refuses new work and waits for the threads that run.
  void stopAndJoin();
  // Waits for the threads started so far; new work is still taken.
  void joinAll();
  // Threads started and not yet joined.
  std::size_t unjoined() const;

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };

  mutable std::mutex mutex_;
  bool stopped_ = false;
  std::vector<Worker> workers_;
};

}  // namespace online
