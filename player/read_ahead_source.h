// The packed file read in large pieces: the extraction asks for 64 KiB at a time, and each read of
// a file is a call into the system (under Wine a round trip to its server), so a window of its own
// turns sixteen and more of those into one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/os/byte_source.h"

class ReadAheadSource final : public ByteSource {
 public:
  // Reads through inner, which must outlive this source, in pieces of window bytes. One reader at
  // a time: the window is shared by every read.
  ReadAheadSource(const ByteSource& inner, std::size_t window);

 private:
  Status fetch(std::uint64_t offset, std::uint8_t* buffer, std::size_t count) const override;

  const ByteSource& inner_;
  mutable ByteSet window_;
  mutable std::uint64_t windowStart_ = 0;
  mutable std::size_t windowFilled_ = 0;  // bytes of window_ that hold the file from windowStart_
};
