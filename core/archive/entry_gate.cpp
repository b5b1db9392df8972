// The archive step's hold for tests: a folder whose "allow" file the test writes.
#include "core/archive/entry_gate.h"

#include <chrono>
#include <thread>

#include "core/os/os.h"

namespace {

// The number the allow file holds; 0 while it is missing or holds no number yet.
std::size_t allowed(const std::string& folder) {
  Outcome<ByteSet> text = os::readWholeFile(folder + "\\allow", 64);
  if (!text) return 0;
  std::size_t n = 0;
  for (std::uint8_t c : *text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

EntryGate EntryGate::fromEnvironment() {
  std::string typed;
  std::string folder;
  if (!os::environmentVariable(kVariable, typed) || !os::internalPath(typed, folder)) return EntryGate(std::string());
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return EntryGate(folder);
}

bool EntryGate::waitFor(std::size_t n, const std::function<bool()>& proceed) const {
  if (open() || allowed(folder_) > n) return true;
  const std::string number = std::to_string(n);
  const ByteSet held(number.begin(), number.end());
  // Written where the test reads it, and written again until it takes: the test may hold the file
  // open for reading at that very moment, which refuses the write.
  bool told = false;
  while (allowed(folder_) <= n) {
    if (!told) told = static_cast<bool>(os::writeWholeFile(folder_ + "\\held", held, os::CreateMode::kReplace));
    if (!proceed()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}
