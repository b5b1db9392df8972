// The worker pool: results in the order handed in whatever order the workers finish in, the
// calling thread alone with one worker, and workers that end with the pool.
#include "core/zip/parallel_deflate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <set>

#include "core/zip_decoder.h"

namespace {

// Builds a task over the whole byte set; by default no leading bytes are dictionary, so every byte
// is the piece's own, and the piece is marked last.
PieceTask taskOf(const ByteSet& bytes, std::size_t dictionary = 0, bool last = true) {
  PieceTask t;
  t.input = bytes;
  t.dictionarySize = dictionary;
  t.last = last;
  return t;
}

// Hands in count pieces numbered 0, 1, ... as the bound allows and takes every result in order.
std::vector<ByteSet> runAll(ParallelDeflate& pool, int count) {
  // Before each submit the loop takes results while the pool is full, so the pool never holds more
  // than its bound; the remaining results are drained at the end in submission order.
  std::vector<ByteSet> taken;
  for (int i = 0; i < count; ++i) {
    while (pool.full()) taken.push_back(pool.takeOldest().output);
    // The one-byte payload equals the piece's number (0 to 119 fit in a byte), so a result's
    // position can be checked against its content.
    pool.submit(taskOf(ByteSet{static_cast<std::uint8_t>(i)}));
  }
  while (taken.size() < static_cast<std::size_t>(count)) taken.push_back(pool.takeOldest().output);
  return taken;
}

TEST(ParallelDeflate, ResultsComeInTheOrderHandedInWhateverOrderTheyAreDone) {
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::atomic<int> busy{0}, mostBusy{0};
  // Counts how many pieces are coded at once, which threads run the coder, and sleeps so pieces
  // finish out of order.
  PieceCoder slowAtRandom = [&](const PieceTask& t, DeflateStream&) {
    int now = ++busy;
    // Raises mostBusy to now: on failure compare_exchange_weak reloads seen, and the loop ends
    // once seen is at least now.
    for (int seen = mostBusy; now > seen && !mostBusy.compare_exchange_weak(seen, now);) {}
    {
      std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
    }
    // The delay is seeded by the piece's byte, so each piece sleeps a fixed pseudo-random 0 to
    // 2999 microseconds and later pieces often finish before earlier ones.
    std::this_thread::sleep_for(std::chrono::microseconds(std::minstd_rand(t.input[0])() % 3000));
    --busy;
    PieceResult r;
    r.ok = true;
    r.output = t.input;
    return r;
  };
  for (unsigned workers : {2u, 8u}) {
    SCOPED_TRACE(workers);
    threads.clear();
    mostBusy = 0;
    // Gives a bound of 6 for 2 workers and 18 for 8, enough for every worker to be busy with
    // pieces still waiting.
    const std::size_t bound = 2 * workers + 2;
    ParallelDeflate pool(workers, bound, slowAtRandom);
    std::vector<ByteSet> taken = runAll(pool, 120);
    for (int i = 0; i < 120; ++i) EXPECT_EQ(taken[static_cast<std::size_t>(i)], ByteSet{static_cast<std::uint8_t>(i)});
    EXPECT_GT(mostBusy.load(), 1);  // pieces were coded side by side
    EXPECT_LE(static_cast<std::size_t>(mostBusy.load()), workers);
    // With more than one worker the calling thread never codes a piece itself.
    EXPECT_FALSE(threads.count(std::this_thread::get_id()));
  }
}

TEST(ParallelDeflate, OneWorkerCodesOnTheCallingThreadAsPiecesComeIn) {
  std::vector<std::thread::id> threads;
  PieceCoder record = [&](const PieceTask& t, DeflateStream& s) {
    threads.push_back(std::this_thread::get_id());
    return codePiece(t, s);
  };
  // One worker and a bound of 1: submit codes the piece on the calling thread before it returns.
  ParallelDeflate pool(1, 1, record);
  EXPECT_FALSE(pool.oldestReady());
  pool.submit(taskOf(bytesOf("abc")));
  EXPECT_TRUE(pool.full());
  EXPECT_TRUE(pool.oldestReady());  // coded already
  PieceResult r = pool.takeOldest();
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.size, 3u);
  EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST(ParallelDeflate, CodePieceGivesTheCrcOfThePieceAloneAndStoredBytesAsTheyAre) {
  ByteSet bytes = bytesOf("dictionary bytes|the piece itself");
  // "dictionary bytes|" is 17 bytes, so only "the piece itself" counts toward size and crc.
  const std::size_t dictionary = 17;
  ByteSet own(bytes.begin() + dictionary, bytes.end());
  DeflateStream stream;
  PieceTask deflated = taskOf(bytes, dictionary);
  PieceResult r = codePiece(deflated, stream);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.size, own.size());
  EXPECT_EQ(r.crc, test_zip::bitwiseCrc32(own));
  ByteSet back;
  ASSERT_TRUE(test_zip::inflateRaw(r.output, back));
  EXPECT_EQ(back, own);

  // The same stream is reused for a stored piece, whose output must be the input unchanged.
  PieceTask stored = taskOf(own);
  stored.deflate = false;
  r = codePiece(stored, stream);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.output, own);
  EXPECT_EQ(r.crc, test_zip::bitwiseCrc32(own));
}

TEST(ParallelDeflate, EndingThePoolDropsWaitingPiecesAndEndsTheWorkers) {
  std::atomic<int> coded{0};
  PieceCoder slow = [&](const PieceTask&, DeflateStream&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++coded;
    return PieceResult{};
  };
  {
    // The bound of 40 lets all 40 submits return without waiting; at 20 ms a piece, two workers
    // finish only a few in 30 ms before the pool is destroyed.
    ParallelDeflate pool(2, 40, slow);
    for (int i = 0; i < 40; ++i) pool.submit(taskOf({1}));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  int atEnd = coded;
  EXPECT_LT(atEnd, 40);
  // Waits three piece-lengths more; if a worker still ran, the count would rise.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(coded.load(), atEnd);  // no worker is left coding
}

}  // namespace
