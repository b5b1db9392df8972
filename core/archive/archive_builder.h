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

// How one build goes: what it reports, what may stop it, and how it spreads its work. Any number
// of threads gives the same archive bytes.
struct ArchiveSettings {
  ArchiveProgress onProgress;  // empty for no reports
  ArchiveControl control;      // empty for a build nothing stops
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

  // Builds the archive of source (a file, or a folder with everything below it) at target. A
  // failure says what failed, where, and the system's error; an empty path or a missing source
  // is one too.
  static Status write(const std::string& source, const std::string& target, const ArchiveSettings& settings = {});
  // The same build with the program's result numbers: kWritten, kFailed, or kNothingToDo for an
  // empty path or a missing source. failure, when given, says why the result is not kWritten.
  static int build(const std::string& source, const std::string& target, const ArchiveSettings& settings = {},
                   Failure* failure = nullptr);

  // The workers a build with this setting of threads uses.
  static unsigned workersFor(unsigned threads);
};
