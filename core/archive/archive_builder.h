// ArchiveBuilder: the presentation, or its whole folder, into one ZIP archive file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "core/base/failure.h"
#include "core/zip/parallel_deflate.h"

// Receives the percentage of entries done after each entry of a folder build.
using ArchiveProgress = std::function<void(int percent)>;

// Called between 16 KiB pieces and between entries. It may block while the caller is paused;
// returning false abandons the build, which then fails like any other (result 0).
using ArchiveControl = std::function<bool()>;

// How the build spreads its work. Any number of threads gives the same archive bytes.
struct ArchiveSettings {
  // Workers deflating entries and pieces of large entries: 0 for one per core (at least two);
  // 1 for everything on the calling thread.
  unsigned threads = 0;
  // Input bytes per piece of a large entry.
  std::size_t pieceSize = 1024 * 1024;
  // What a worker does with a piece; empty for the archive's own coder. Tests put a failing one here.
  PieceCoder coder;
};

class ArchiveBuilder {
 public:
  static constexpr int kWritten = 1;
  static constexpr int kFailed = 0;
  static constexpr int kNothingToDo = -1;  // empty path or missing source; nothing written
  // The most workers a build uses, so that the pieces in flight stay a modest amount of memory.
  static constexpr unsigned kMaxThreads = 32;

  static int build(const std::string& source, const std::string& target, const ArchiveProgress& onProgress,
                   const ArchiveControl& control = {});
  // The same build, telling why it did not give result 1: what failed, where, and the system's error.
  static int build(const std::string& source, const std::string& target, const ArchiveProgress& onProgress,
                   const ArchiveControl& control, Failure& failure);
  static int build(const std::string& source, const std::string& target, const ArchiveProgress& onProgress,
                   const ArchiveControl& control, Failure& failure, const ArchiveSettings& settings);

  // The workers a build with this setting of threads uses.
  static unsigned workersFor(unsigned threads);
};
