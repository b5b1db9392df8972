// The online pages' worker threads: ended ones are collected, the exit waits for the rest and
// refuses new ones.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "online/workers.h"

namespace {

// A gate the test opens once.
class Gate {
 public:
  void open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    wake_.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool open_ = false;
};

TEST(Workers, StopAndJoinWaitsForRunningWorkAndRefusesNewWork) {
  Gate gate;
  std::atomic<int> done{0};
  online::Workers workers;
  ASSERT_TRUE(workers.start([&] {
    gate.wait();
    ++done;
  }));
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    gate.open();
  });
  workers.stopAndJoin();
  opener.join();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(workers.start([&] { ++done; }));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(workers.unjoined(), 0u);
}

TEST(Workers, EndedThreadsAreCollectedWhenTheNextStarts) {
  online::Workers workers;
  for (int i = 0; i < 50; ++i) {
    std::atomic<bool> ran{false};
    ASSERT_TRUE(workers.start([&] { ran = true; }));
    while (!ran) std::this_thread::yield();
    // The flag is set just before the thread's end; give it that moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Without collecting there would be 50.
  EXPECT_LE(workers.unjoined(), 10u);
}

TEST(Workers, RunningThreadsAreKept) {
  Gate gate;  // outlives the workers, which wait on it
  online::Workers workers;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(workers.start([&] { gate.wait(); }));
  EXPECT_EQ(workers.unjoined(), 3u);
  gate.open();
}

}  // namespace
