// The player's own folder under the temporary folder, with a lock beside it that says a running
// player uses it; and the removal of folders that earlier players could not remove.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/base/failure.h"
#include "core/os/folder_tree.h"

// Play folders are this prefix and a decimal number; each lock is its folder's name and ".lock".
inline constexpr std::string_view kPlayFolderPrefix = "TervaloPlay";
inline constexpr std::string_view kLockSuffix = ".lock";

class PlayFolder {
 public:
  // Makes a new folder below parent (a path ending in a backslash), numbered from first on past
  // every name taken: first its lock, then the folder itself, each created only where nothing
  // stands, so two players never share one.
  Status create(const std::string& parent, std::uint32_t first);

  const std::string& path() const { return path_; }

  // Removes the folder, trying again between pauses while another program still holds some of
  // it, for at most attempts tries; what remains is left to the next player and to the system's
  // next start. The lock goes either way. True when the folder is gone.
  bool remove(int attempts, const std::function<void()>& pauseBetween);

 private:
  std::string path_;
  folder_tree::HeldLock lock_;
};

// Removes, below parent, the play folders whose lock nobody holds any more, and such locks alone.
// Returns how many folders went entirely.
int sweepAbandonedPlayFolders(const std::string& parent);
