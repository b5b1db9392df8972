// A hold for tests at the archive step's entries, so that a test can pause, stop or change a run
// at an exact entry whatever the machine's speed.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// When the environment variable TERVALO_ENTRY_GATE names a folder, the archive step opens its
// n-th source file (from 0) only once the folder's file "allow" holds a number greater than n.
// While it waits, everything before that file is in the archive and "held" holds n. Never set in
// normal use: then a gate costs one look at the environment per build.
class EntryGate {
 public:
  static constexpr const char* kVariable = "TERVALO_ENTRY_GATE";

  // The gate the environment asks for; an open one when the variable is not set.
  static EntryGate fromEnvironment();
  explicit EntryGate(std::string folder) : folder_(std::move(folder)) {}

  bool open() const { return folder_.empty(); }
  // Waits until entry n may be read. proceed is asked between looks (it blocks while the run is
  // paused); false from it ends the wait, and then this returns false.
  bool waitFor(std::size_t n, const std::function<bool()>& proceed) const;

 private:
  std::string folder_;
};
