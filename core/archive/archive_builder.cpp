// ArchiveBuilder: a presentation or its folder into a ZIP archive file, deflated on a pool of workers.
#include "core/archive/archive_builder.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <thread>
#include <vector>

#include "core/os/archive_fs.h"
#include "core/archive/entry_gate.h"
#include "core/archive/folder_walk.h"
#include "core/text/gbk_text.h"
#include "core/os/os.h"
#include "core/zip/zip_format.h"
#include "core/zip/zip_sink.h"
#include "core/zip/zip_writer.h"

namespace {

// Source files are read in steps of this size; the control point is passed between them.
constexpr std::size_t kReadSize = 16 * 1024;

// Unix mode of a regular file that its owner may read, and write unless it is read-only, above
// the file's MS-DOS attribute bits.
std::uint32_t fileAttributesOf(std::uint8_t dosAttributes) {
  std::uint32_t mode = zip::kUnixRegularFile | zip::kUnixOwnerRead;
  if (!(dosAttributes & archive_fs::kDosReadOnly)) mode |= zip::kUnixOwnerWrite;
  return mode << zip::kUnixModeShift | dosAttributes;
}

zip::DosDateTime localDosTimeOf(std::int64_t seconds) {
  archive_fs::CivilTime local;
  // A moment the system cannot express lies far beyond either end of the MS-DOS range.
  if (!archive_fs::localTime(seconds, local)) local.year = seconds < 0 ? 0 : 9999;
  return zip::dosDateTimeOf(local);
}

int percentOf(std::size_t done, std::size_t total) {
  // The folder may have grown since it was counted; the reports then stay at 100.
  if (total == 0 || done >= total) return 100;
  return static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * 100.0);
}

// Pieces waiting in the pool, per worker: enough to keep every worker busy while the oldest is written.
constexpr std::size_t kPendingPerWorker = 2;
// Entries read ahead of the writing, at most; folders and small files make many.
constexpr std::size_t kMaxQueuedEntries = 256;

// One build: the open archive, its writer, the workers, and what the caller passed. The calling
// thread reads the sources piece by piece and hands the pieces to the workers; it also writes the
// coded pieces, strictly in the order of the walk, as they become ready.
class Build {
 public:
  Build(archive_fs::OutputFile& out, ZipWriter& writer, Failure& failure, const ArchiveSettings& settings)
      : out_(out),
        writer_(writer),
        control_(settings.control),
        failure_(failure),
        pieceSize_(std::clamp<std::size_t>(settings.pieceSize, 1, kMaxPieceSize)),
        pool_(workersOf(settings.threads), kPendingPerWorker * workersOf(settings.threads) + 2,
              settings.coder ? settings.coder : PieceCoder(codePiece)) {}

  static unsigned workersOf(unsigned threads) {
    if (threads == 1) return 1;
    if (threads == 0) threads = std::max(2u, std::thread::hardware_concurrency());
    return std::min(threads, ArchiveBuilder::kMaxThreads);
  }

  // Called after each entry is written, in the order of adding.
  void onEntryWritten(std::function<void()> written) { entryWritten_ = std::move(written); }

  bool addFile(const std::string& path, const std::string& name) {
    if (!proceed() || !makeRoom() || !passGate()) return false;
    archive_fs::InputFile in;
    if (Status opened = in.open(path); !opened) return fail(opened.failure());
    // The archive itself is open without sharing on Windows; elsewhere it is recognised here.
    if (out_.isSameFile(in)) return fail("the archive lies inside the folder being archived", path);
    archive_fs::FileFacts facts;
    if (Status known = in.facts(facts); !known) return fail(known.failure());
    if (facts.size > zip::kMaxSize) return fail("a file of 4 GiB or more cannot be archived", path);
    Queued q;
    q.path = path;
    q.entry.name = gbk::replaceChar(name, '\\', '/');
    q.entry.externalAttributes = fileAttributesOf(facts.dosAttributes);
    q.entry.modifiedLocal = localDosTimeOf(facts.modified);
    q.entry.modified = zip::timestampOf(facts.modified);
    q.entry.accessed = zip::timestampOf(facts.accessed);
    q.entry.created = zip::timestampOf(facts.created);
    const bool deflated = !ZipWriter::isStoredName(q.entry.name);
    queue_.push_back(std::move(q));
    return readPieces(in, deflated, facts.size);
  }

  bool addFolder(const std::string& path, const std::string& relative) {
    if (!proceed() || !makeRoom()) return false;
    Queued q;
    q.path = path;
    q.entry.name = gbk::replaceChar(relative, '\\', '/');
    if (q.entry.name.empty() || q.entry.name.back() != '/') q.entry.name += '/';
    q.entry.folder = true;
    q.entry.externalAttributes = zip::kFolderAttributes;
    const std::int64_t now = archive_fs::now();
    q.entry.modifiedLocal = localDosTimeOf(now);
    q.entry.modified = q.entry.accessed = q.entry.created = zip::timestampOf(now);
    q.complete = true;
    queue_.push_back(std::move(q));
    return write(Wait::kNo);
  }

  // The entries still being coded, then the central directory and end record, then the file itself.
  // False unless every entry handed in was written.
  bool closeArchive(const std::string& target) {
    const bool whole = !ended_ && write(Wait::kAll);
    if (Status written = writer_.close(); !written) return failEntry(written, target);
    if (Status closed = out_.close(); !closed) return fail(closed.failure());
    return whole;
  }

  // A failure of the entry being read, or of the walk. The entries before it were added first, so
  // they are written (or fail) before it counts.
  bool fail(const Failure& failure) {
    if (!queue_.empty() && !queue_.back().complete) queue_.back().failed = true;
    if (!ended_) write(Wait::kAll);
    return record(failure);
  }
  bool fail(const std::string& what, const std::string& path) { return fail(Failure{what, path, 0}); }

 private:
  // An entry handed on for writing, in the order of the walk.
  struct Queued {
    ZipEntry entry;
    std::string path;
    std::size_t pieces = 0;   // handed to the pool so far
    std::size_t written = 0;  // of those, written into the archive
    bool complete = false;    // every piece is handed in
    bool failed = false;      // reading it failed; it is never finished
    bool begun = false;       // its local header is written
  };

  enum class Wait {
    kNo,    // write what is ready
    kRoom,  // also wait until another piece and entry may be handed in
    kAll,   // wait for everything handed in
  };

  // A piece of a large entry is cut well below what a 32-bit offset can count.
  static constexpr std::size_t kMaxPieceSize = std::size_t(64) << 20;

  bool proceed() {
    if (ended_) return false;
    if (!control_ || control_()) return true;
    return record(Failure{"the build was stopped", std::string(), 0});
  }

  // Reads the source in 16 KiB steps into pieces, each handed to the pool once the next read shows
  // whether more follows; the control point is passed between the steps.
  bool readPieces(archive_fs::InputFile& in, bool deflated, std::uint64_t expectedSize) {
    PieceTask piece;
    piece.deflate = deflated;
    piece.input.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(expectedSize, pieceSize_)));
    std::uint64_t left = expectedSize;  // a hint for the buffers only; the file may change meanwhile
    for (;;) {
      const std::size_t filled = piece.input.size() - piece.dictionarySize;
      const bool full = filled == pieceSize_;
      PieceTask next = full ? pieceAfter(piece, left) : PieceTask{};
      ByteSet& into = full ? next.input : piece.input;
      Outcome<std::size_t> got = readOnto(in, into, std::min(kReadSize, full ? pieceSize_ : pieceSize_ - filled));
      if (!got) return fail(got.failure());
      if (*got == 0) break;
      left -= std::min<std::uint64_t>(left, *got);
      if (full) {
        if (!submit(std::move(piece))) return false;
        piece = std::move(next);
      }
      if (!proceed()) return false;
    }
    piece.last = true;
    return submit(std::move(piece));
  }

  // The piece that follows a full one: the last 32 KiB before it as its dictionary.
  PieceTask pieceAfter(const PieceTask& full, std::uint64_t left) const {
    PieceTask next;
    next.deflate = full.deflate;
    const std::size_t dictionary = std::min(full.input.size(), DeflateStream::kWindowSize);
    next.dictionarySize = full.deflate ? dictionary : 0;
    next.input.reserve(next.dictionarySize + static_cast<std::size_t>(std::min<std::uint64_t>(left, pieceSize_)));
    next.input.assign(full.input.end() - static_cast<std::ptrdiff_t>(next.dictionarySize), full.input.end());
    return next;
  }

  // Reads up to size bytes onto the end of bytes; how many came.
  static Outcome<std::size_t> readOnto(archive_fs::InputFile& in, ByteSet& bytes, std::size_t size) {
    const std::size_t before = bytes.size();
    bytes.resize(before + size);
    Outcome<std::size_t> got = in.read(bytes.data() + before, size);
    bytes.resize(before + (got ? *got : 0));
    return got;
  }

  // Hands a piece to the pool, then writes whatever is coded by now, so the output keeps flowing.
  bool submit(PieceTask piece) {
    if (!makeRoom()) return false;
    const bool last = piece.last;
    pool_.submit(std::move(piece));
    ++queue_.back().pieces;
    queue_.back().complete = last;
    return write(Wait::kNo);
  }

  bool makeRoom() { return write(Wait::kRoom); }

  // A test's hold before the next source file: what came before is written out first, so the
  // test sees the run's progress up to the hold.
  bool passGate() {
    const std::size_t n = filesOpened_++;
    if (gate_.open()) return true;
    if (!write(Wait::kAll)) return false;
    return gate_.waitFor(n, [this] { return proceed(); });
  }

  bool mustWait(Wait wait) const {
    if (wait == Wait::kAll) return true;
    return wait == Wait::kRoom && (pool_.full() || queue_.size() >= kMaxQueuedEntries);
  }

  // Writes the queued entries in order as far as their pieces are coded, waiting as told. Stops at
  // an entry whose reading failed. False once the build has ended by a failure or a stop.
  bool write(Wait wait) {
    while (!ended_ && !queue_.empty()) {
      Queued& q = queue_.front();
      if (q.failed) return true;
      if (!q.begun) {
        if (!q.complete && q.pieces == 0) return true;  // still being read, nothing to write yet
        // The control point between entries: a stop leaves the archive with the entries before.
        if (!proceed()) return false;
        if (Status begun = writer_.beginEntry(q.entry); !begun) return failEntry(begun, q.path);
        q.begun = true;
      }
      while (q.written < q.pieces) {
        if (!pool_.oldestReady() && !mustWait(wait)) return true;
        PieceResult piece = pool_.takeOldest();
        ++q.written;
        if (!piece.ok) return failEntry(Failure{"compression failed", q.path, 0}, q.path);
        Status added = writer_.addCoded(piece.output.data(), piece.output.size(), piece.crc, piece.size);
        if (!added) return failEntry(added, q.path);
      }
      if (!q.complete) return true;
      if (Status finished = writer_.finishEntry(); !finished) return failEntry(finished, q.path);
      queue_.pop_front();
      if (entryWritten_) entryWritten_();
    }
    return !ended_;
  }

  // Ends the build, keeping the first failure: the one that ended it.
  bool record(const Failure& failure) {
    ended_ = true;
    if (failure_.what.empty()) failure_ = failure;
    return false;
  }

  // A failure of the writer or a worker: the archive's own when writing it failed, else the entry's at path.
  bool failEntry(const Status& status, const std::string& path) {
    Failure failure = status.failure();
    if (writer_.error() != ZipError::kWriteFailed) failure.path = path;
    (void)writer_.abandonEntry();
    return record(failure);
  }

  archive_fs::OutputFile& out_;
  ZipWriter& writer_;
  const ArchiveControl& control_;
  const EntryGate gate_ = EntryGate::fromEnvironment();
  std::size_t filesOpened_ = 0;
  Failure& failure_;
  const std::size_t pieceSize_;
  std::deque<Queued> queue_;
  std::function<void()> entryWritten_;
  bool ended_ = false;  // stopped or failed: nothing more is read or written
  // Last, so that the workers end before the rest goes.
  ParallelDeflate pool_;
};

Status buildSingleFile(Build& build, archive_fs::OutputFile& out, const std::string& source,
                       const std::string& target, const Failure& failure) {
  if (build.addFile(source, gbk::fileNameOf(source)) && build.closeArchive(target)) return {};
  // A single file either is archived whole or leaves nothing behind.
  (void)out.close();
  os::deleteFile(target);
  return failure;
}

Status buildFolder(Build& build, const std::string& source, const std::string& target,
                   const ArchiveProgress& onProgress, const Failure& failure) {
  const std::size_t total = countEntries(source, zip::kMaxNameLength);
  std::size_t done = 0;
  // An entry counts as done once it is written, which may be some entries behind the walk.
  build.onEntryWritten([&] {
    ++done;
    if (onProgress) onProgress(percentOf(done, total));
  });
  auto addEntry = [&](const WalkEntry& e) {
    if (!e.nameOk) return build.fail("a name cannot be written in the GBK character set", e.path);
    return e.folder ? build.addFolder(e.path, e.relative) : build.addFile(e.path, e.relative);
  };
  Failure listingFailure;
  WalkEnd end = walkFolder(source, addEntry, listingFailure);
  if (end == WalkEnd::kListingFailed) build.fail(listingFailure);
  // The entries added so far stay, in a closed archive, even when one failed.
  bool closed = build.closeArchive(target);
  if (end == WalkEnd::kDone && closed) return {};
  return failure;
}

// An empty path or a missing source: there is nothing to build.
bool nothingToDo(const std::string& source, const std::string& target) {
  return source.empty() || target.empty() || !os::entryExists(source);
}

}  // namespace

unsigned ArchiveBuilder::workersFor(unsigned threads) { return Build::workersOf(threads); }

Status ArchiveBuilder::write(const std::string& source, const std::string& target, const ArchiveSettings& settings) {
  if (nothingToDo(source, target)) {
    return Failure{"the source or the archive path is empty, or the source does not exist", source, 0};
  }
  const bool folder = os::isDirectory(source);
  // Creating the archive would empty the presentation before it is read.
  if (!folder && archive_fs::sameExistingFile(source, target)) {
    return Failure{"the archive would replace its own source", target, 0};
  }
  archive_fs::OutputFile out;
  if (Status created = out.create(target); !created) return created;
  FileSink sink(out);
  ZipWriter writer(sink);
  // The build keeps the first thing that failed here.
  Failure failure;
  Build build(out, writer, failure, settings);
  return folder ? buildFolder(build, source, target, settings.onProgress, failure)
                : buildSingleFile(build, out, source, target, failure);
}

int ArchiveBuilder::build(const std::string& source, const std::string& target, const ArchiveSettings& settings,
                          Failure* failure) {
  const bool empty = nothingToDo(source, target);
  Status written = write(source, target, settings);
  if (failure) *failure = written ? Failure{} : written.failure();
  if (written) return kWritten;
  return empty ? kNothingToDo : kFailed;
}
