// Raw deflate streams of archive entries, inflated piece by piece into the caller's buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class InflateStream {
 public:
  enum class Step {
    kMore,     // wants more input or more room; the stream has not ended
    kEnd,      // the stream's final block is done
    kDamaged,  // the bytes are no deflate stream
  };

  InflateStream();
  ~InflateStream();
  InflateStream(const InflateStream&) = delete;
  InflateStream& operator=(const InflateStream&) = delete;

  // Starts a new stream; false when zlib cannot be set up.
  bool start();
  // Hands over the next input; it must stay in place until consumed.
  void input(const std::uint8_t* data, std::size_t size);
  // Input handed over and not yet consumed.
  std::size_t pendingInput() const;
  // Inflates into out, at most capacity bytes; produced says how many came.
  Step inflate(std::uint8_t* out, std::size_t capacity, std::size_t& produced);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
