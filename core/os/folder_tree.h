// A folder tree of our own: folders and files made only where nothing stands, removed whole, and
// lock files that say a folder is still in use. GBK paths with backslashes, one part per platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/failure.h"
#include "core/os/file_handle.h"

namespace folder_tree {

// Makes a folder where no entry of that name exists.
Status createFolder(const std::string& path);

// Makes a folder unless a folder of that name is already there.
Status ensureFolder(const std::string& path);

// A file made where no entry of that name exists, written front to back, shared with nobody
// until it is closed.
class NewFile {
 public:
  Status create(const std::string& path);
  Status write(const std::uint8_t* data, std::size_t size);
  // Closes the file; fails when the system reports that data may not have been written.
  Status close();

 private:
  std::string path_;
  os::FileHandle file_;
};

// Removes the folder and everything below it. Links and junctions are removed, never followed.
// Returns what could not be removed (files another program holds open, and their folders),
// deepest first; empty when the folder is gone or was never there.
std::vector<std::string> removeTree(const std::string& path);

// Asks the system to delete these paths when it next starts; Windows grants that to
// administrators only, and elsewhere nothing is asked. Deepest paths first.
void removeAtRestart(const std::vector<std::string>& paths);

// A lock file held while its owner runs: made where nothing stands, deleted when released and, on
// Windows, by the system when the owner ends in any way.
class HeldLock {
 public:
  HeldLock() = default;
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  ~HeldLock() { release(); }

  Status create(const std::string& path);
  void release();
  bool held() const { return file_.valid(); }

 private:
  std::string path_;
  os::FileHandle file_;
};

// True when no running program holds the lock at path: there is none, or one was left behind by
// an owner that ended, and it is removed now.
bool lockAbandoned(const std::string& path);

}  // namespace folder_tree
