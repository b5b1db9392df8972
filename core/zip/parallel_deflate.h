// Pieces of archive entries coded on a pool of workers and handed back in the order they came in.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/base/byte_set.h"
#include "core/zip/deflate_stream.h"

// One piece of an entry's data, with the bytes before it that its matches may reach.
struct PieceTask {
  ByteSet input;                   // the dictionary, then the piece's own bytes
  std::size_t dictionarySize = 0;  // at most 32 KiB
  bool deflate = true;             // false: a stored entry's bytes, passed on as they are
  bool last = false;               // the piece ends its entry
};

// A coded piece: what goes into the archive, and what it stands for.
struct PieceResult {
  bool ok = false;
  ByteSet output;          // raw deflate bytes, or a stored entry's own bytes
  std::uint32_t crc = 0;   // CRC-32 of the piece's own bytes
  std::size_t size = 0;    // number of the piece's own bytes
};

// What a worker does with one piece, with a compressor of its own.
using PieceCoder = std::function<PieceResult(const PieceTask& task, DeflateStream& stream)>;

// The archive's coder: deflate with a trial for stored blocks, or a plain copy; the CRC-32 either way.
PieceResult codePiece(const PieceTask& task, DeflateStream& stream);

class ParallelDeflate {
 public:
  // With fewer than two workers every piece is coded on the calling thread as it is handed in.
  // At most maxPending pieces wait, are coded or wait to be taken; the caller keeps to it.
  ParallelDeflate(unsigned workers, std::size_t maxPending, PieceCoder coder);
  // Ends the workers once their current pieces are done; pieces not taken are dropped.
  ~ParallelDeflate();
  ParallelDeflate(const ParallelDeflate&) = delete;
  ParallelDeflate& operator=(const ParallelDeflate&) = delete;

  bool full() const;
  // Hands a piece in; the pool must not be full.
  void submit(PieceTask task);
  // True when the oldest piece handed in and not taken is coded; false when there is none.
  bool oldestReady() const;
  // The oldest piece's result, waiting until it is coded; there must be one.
  PieceResult takeOldest();

 private:
  enum class SlotState { kWaiting, kCoding, kDone };
  struct Slot {
    PieceTask task;
    PieceResult result;
    SlotState state = SlotState::kWaiting;
  };

  void work();
  Slot* firstWaiting();

  const std::size_t maxPending_;
  const PieceCoder coder_;
  std::unique_ptr<DeflateStream> inlineStream_;  // only without workers
  mutable std::mutex mutex_;
  std::condition_variable waiting_;  // a piece came in, or the pool is ending
  std::condition_variable coded_;    // a piece is done
  std::deque<Slot> slots_;           // in the order handed in; a deque keeps the others in place
  bool ending_ = false;
  std::vector<std::thread> workers_;
};
