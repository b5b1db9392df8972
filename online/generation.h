// Generation numbers: a newer load or check supersedes the one still running.
#pragma once

#include <atomic>
#include <cstdint>

namespace online {

class Generation {
 public:
  // Starts a new generation; every earlier one is superseded from now on.
  std::uint64_t startNew() { return ++current_; }
  bool isCurrent(std::uint64_t generation) const { return current_.load() == generation; }

 private:
  std::atomic<std::uint64_t> current_{0};
};

}  // namespace online
