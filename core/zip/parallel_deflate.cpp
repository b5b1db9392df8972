// The worker pool of the archive step: pieces coded in any order, taken back in the order given.
#include "core/zip/parallel_deflate.h"

#include <zlib.h>

#include <cassert>

#include "core/zip/deflate_pieces.h"

// task.input holds the dictionary, then the piece, e.g. 40 KiB with dictionarySize 32 KiB gives an
// 8 KiB piece; the CRC and size cover only the piece.
PieceResult codePiece(const PieceTask& task, DeflateStream& stream) {
  PieceResult r;
  const std::uint8_t* data = task.input.data() + task.dictionarySize;
  r.size = task.input.size() - task.dictionarySize;
  r.crc = static_cast<std::uint32_t>(crc32_z(0, data, r.size));
  // A stored entry's bytes are copied as they are; the stream goes unused.
  if (!task.deflate) {
    r.output.assign(data, data + r.size);
    r.ok = true;
    return r;
  }
  deflate_pieces::PieceInput in;
  in.data = data;
  in.size = r.size;
  in.dictionarySize = task.dictionarySize;
  in.last = task.last;
  r.ok = deflate_pieces::deflatePiece(stream, in, r.output);
  return r;
}

ParallelDeflate::ParallelDeflate(unsigned workers, std::size_t maxPending, PieceCoder coder)
    : maxPending_(maxPending < 1 ? 1 : maxPending), coder_(std::move(coder)) {
  if (workers < 2) {
    inlineStream_ = std::make_unique<DeflateStream>();
    return;
  }
  workers_.reserve(workers);
  for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

ParallelDeflate::~ParallelDeflate() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so a worker between its predicate check and its wait cannot miss the
    // notify.
    ending_ = true;
  }
  waiting_.notify_all();
  // Joining waits only for pieces being coded; workers see ending_ at their next wait and leave
  // waiting slots uncoded.
  for (std::thread& t : workers_) t.join();
}

bool ParallelDeflate::full() const {
  std::lock_guard lock(mutex_);
  return slots_.size() >= maxPending_;
}

void ParallelDeflate::submit(PieceTask task) {
  if (inlineStream_) {
    Slot slot;
    // Coded before taking the lock; the slot enters as kDone, so takeOldest never waits in this
    // mode.
    slot.result = coder_(task, *inlineStream_);
    slot.state = SlotState::kDone;
    std::lock_guard lock(mutex_);
    slots_.push_back(std::move(slot));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    assert(slots_.size() < maxPending_);
    slots_.push_back(Slot{std::move(task), {}, SlotState::kWaiting});
  }
  waiting_.notify_one();
}

bool ParallelDeflate::oldestReady() const {
  std::lock_guard lock(mutex_);
  return !slots_.empty() && slots_.front().state == SlotState::kDone;
}

PieceResult ParallelDeflate::takeOldest() {
  std::unique_lock lock(mutex_);
  assert(!slots_.empty());
  // Pieces finish in any order, so this waits for the front one in particular.
  coded_.wait(lock, [this] { return slots_.front().state == SlotState::kDone; });
  PieceResult result = std::move(slots_.front().result);
  // Popping the front keeps every other slot where it is, so workers' pointers to slots they are
  // coding stay valid.
  slots_.pop_front();
  return result;
}

// Must be called with mutex_ held; returns the oldest slot not yet picked up.
ParallelDeflate::Slot* ParallelDeflate::firstWaiting() {
  for (Slot& s : slots_) {
    if (s.state == SlotState::kWaiting) return &s;
  }
  return nullptr;
}

void ParallelDeflate::work() {
  DeflateStream stream;
  std::unique_lock lock(mutex_);
  for (;;) {
    Slot* slot = nullptr;
    // The predicate stores the found slot as a side effect.
    waiting_.wait(lock, [&] { return ending_ || (slot = firstWaiting()) != nullptr; });
    if (ending_) return;
    slot->state = SlotState::kCoding;
    lock.unlock();
    // Nobody else touches a slot while it is coded; the deque keeps it in place meanwhile.
    PieceResult result = coder_(slot->task, stream);
    // Frees the input before taking the lock again, so a finished slot keeps only its output.
    ByteSet().swap(slot->task.input);  // the input is done with; only the output waits
    lock.lock();
    slot->result = std::move(result);
    slot->state = SlotState::kDone;
    // All waiters are woken because takeOldest waits on one particular slot.
    coded_.notify_all();
  }
}
