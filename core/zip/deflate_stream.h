// Raw deflate streams for archive entries; the one place where zlib's compressor is set up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/base/byte_set.h"

class DeflateStream {
 public:
  // Receives each full piece of compressed output, and the rest when the stream finishes.
  using Emit = std::function<bool(const std::uint8_t* data, std::size_t size)>;

  // How the output of a call to deflateInto ends.
  enum class Flush {
    kBlock,   // the deflate block ends; up to seven bits of it may wait for the next block
    kSync,    // the block ends and the output is aligned to a byte by an empty stored block
    kFinish,  // the stream ends with a final block
  };

  // The most that a dictionary can reach back: the 32 KiB window.
  static constexpr std::size_t kWindowSize = 32 * 1024;

  DeflateStream();
  ~DeflateStream();
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;

  // Starts a new stream; false when zlib cannot be set up.
  bool start();
  // Starts a new stream whose matches may reach back into the bytes before it, the dictionary
  // (of which the last 32 KiB count).
  bool start(const std::uint8_t* dictionary, std::size_t size);
  // Compresses a piece of input; with finish the stream is ended and flushed.
  // False when zlib fails or emit refuses the output.
  bool feed(const std::uint8_t* data, std::size_t size, bool finish, const Emit& emit);
  // Compresses all of data and appends everything it gives, up to the flush, to out.
  bool deflateInto(const std::uint8_t* data, std::size_t size, Flush flush, ByteSet& out);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
