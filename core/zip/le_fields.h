// Reads little-endian fields one after another from a fixed-length record.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

class LeFields {
 public:
  LeFields(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)); }
  std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
  std::uint32_t u32() { return static_cast<std::uint32_t>(take(4)); }
  void skip(std::size_t bytes) {
    assert(pos_ + bytes <= size_);
    pos_ += bytes;
  }
  std::size_t position() const { return pos_; }

 private:
  // The caller reads a record of known length, so running past it is a bug, not bad input.
  std::uint64_t take(std::size_t bytes) {
    assert(pos_ + bytes <= size_);
    std::uint64_t value = 0;
    for (std::size_t i = bytes; i-- > 0;) value = value << 8 | data_[pos_ + i];
    pos_ += bytes;
    return value;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};
