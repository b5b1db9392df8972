// The online pages' worker threads.
#include "online/workers.h"

#include <algorithm>

namespace online {

bool Workers::start(std::function<void()> work) {
  std::vector<Worker> ended;
  {
    std::lock_guard lock(mutex_);
    if (stopped_) return false;
    // Running workers keep their order at the front; ended ones, whose flag is set only after
    // their work returns, are moved out and joined once the lock is released.
    auto firstEnded = std::stable_partition(workers_.begin(), workers_.end(),
                                            [](const Worker& w) { return !w.ended->load(); });
    std::move(firstEnded, workers_.end(), std::back_inserter(ended));
    workers_.erase(firstEnded, workers_.end());
    auto flag = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back(Worker{std::thread([work = std::move(work), flag] {
                                work();
                                flag->store(true);
                              }),
                              flag});
  }
  // Their work is done; joining only collects the threads.
  for (Worker& w : ended) w.thread.join();
  return true;
}

void Workers::stopAndJoin() {
  std::vector<Worker> running;
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    // Joining outside the lock lets a running work call start, which then returns false, without
    // waiting on this mutex.
    running.swap(workers_);
  }
  for (Worker& w : running) w.thread.join();
}

void Workers::joinAll() {
  std::vector<Worker> running;
  {
    std::lock_guard lock(mutex_);
    // Threads started during the join land in the emptied list and wait for a later call.
    running.swap(workers_);
  }
  for (Worker& w : running) w.thread.join();
}

std::size_t Workers::unjoined() const {
  std::lock_guard lock(mutex_);
  // Ended threads count here until a later start or join collects them.
  return workers_.size();
}

}  // namespace online
