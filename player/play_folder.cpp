// Play folders: exclusive creation with the lock first, removal with retries, and the sweep.
#include "player/play_folder.h"

#include <vector>

#include "core/os/archive_fs.h"
#include "core/os/system_error.h"

namespace {

// Names tried before giving up: far more players than can run at once.
constexpr std::uint32_t kNamesTried = 10000;

// The number after the prefix, when name is a play folder's name followed by suffix.
bool isPlayName(std::string_view name, std::string_view suffix) {
  if (name.size() <= kPlayFolderPrefix.size() + suffix.size()) return false;
  if (name.substr(0, kPlayFolderPrefix.size()) != kPlayFolderPrefix) return false;
  if (name.substr(name.size() - suffix.size()) != suffix) return false;
  std::string_view digits = name.substr(kPlayFolderPrefix.size(), name.size() - kPlayFolderPrefix.size() - suffix.size());
  return digits.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

Status PlayFolder::create(const std::string& parent, std::uint32_t first) {
  Failure last{"no free name for the play folder", parent, 0};
  for (std::uint32_t i = 0; i < kNamesTried; ++i) {
    const std::string path = parent + std::string(kPlayFolderPrefix) + std::to_string(first + i);
    // The lock comes first: a folder without a held lock is one that a sweep may remove.
    Status locked = lock_.create(path + std::string(kLockSuffix));
    if (!locked) {
      if (os::isNameTaken(locked.failure())) continue;
      return locked;
    }
    Status made = folder_tree::createFolder(path);
    if (made) {
      path_ = path;
      return Status();
    }
    lock_.release();
    if (!os::isNameTaken(made.failure())) return made;
    last = made.failure();
  }
  return last;
}

bool PlayFolder::remove(int attempts, const std::function<void()>& pauseBetween) {
  if (path_.empty()) return true;
  std::vector<std::string> left;
  for (int i = 0; i < attempts; ++i) {
    if (i > 0 && pauseBetween) pauseBetween();
    left = folder_tree::removeTree(path_);
    if (left.empty()) break;
  }
  folder_tree::removeAtRestart(left);
  lock_.release();
  return left.empty();
}

int sweepAbandonedPlayFolders(const std::string& parent) {
  std::vector<archive_fs::ListedEntry> entries;
  if (!archive_fs::listFolder(parent, entries)) return 0;
  int removed = 0;
  for (const archive_fs::ListedEntry& e : entries) {
    if (!e.nameOk) continue;
    const std::string path = parent + e.name;
    if (e.folder && isPlayName(e.name, "")) {
      if (!folder_tree::lockAbandoned(path + std::string(kLockSuffix))) continue;
      removed += folder_tree::removeTree(path).empty();
    } else if (!e.folder && isPlayName(e.name, kLockSuffix)) {
      // A lock whose owner ended before making its folder, or after removing it.
      folder_tree::lockAbandoned(path);
    }
  }
  return removed;
}
