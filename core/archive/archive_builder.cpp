// ArchiveBuilder: a presentation or its folder into a ZIP archive file, streamed in 16 KiB pieces.
#include "core/archive/archive_builder.h"

#include <cstdint>
#include <vector>

#include "core/os/archive_fs.h"
#include "core/archive/folder_walk.h"
#include "core/text/gbk_text.h"
#include "core/os/os.h"
#include "core/zip/zip_format.h"
#include "core/zip/zip_sink.h"
#include "core/zip/zip_writer.h"

namespace {

// Source files are read, and stored entries copied, in pieces of this size; the control point
// is passed between them.
constexpr std::size_t kPieceSize = 16 * 1024;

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

// One build: the open archive, its writer, and what the caller passed.
class Build {
 public:
  Build(archive_fs::OutputFile& out, ZipWriter& writer, const ArchiveControl& control, Failure& failure)
      : out_(out), writer_(writer), control_(control), failure_(failure), piece_(kPieceSize) {}

  bool addFile(const std::string& path, const std::string& name) {
    if (!proceed()) return false;
    archive_fs::InputFile in;
    if (Status opened = in.open(path); !opened) return fail(opened.failure());
    // The archive itself is open without sharing on Windows; elsewhere it is recognised here.
    if (out_.isSameFile(in)) return fail("the archive lies inside the folder being archived", path);
    archive_fs::FileFacts facts;
    if (Status known = in.facts(facts); !known) return fail(known.failure());
    if (facts.size > zip::kMaxSize) return fail("a file of 4 GiB or more cannot be archived", path);
    ZipEntry entry;
    entry.name = gbk::replaceChar(name, '\\', '/');
    entry.externalAttributes = fileAttributesOf(facts.dosAttributes);
    entry.modifiedLocal = localDosTimeOf(facts.modified);
    entry.modified = zip::timestampOf(facts.modified);
    entry.accessed = zip::timestampOf(facts.accessed);
    entry.created = zip::timestampOf(facts.created);
    if (Status begun = writer_.beginEntry(entry); !begun) return failEntry(begun, path);
    for (;;) {
      std::size_t got = 0;
      if (Status read = in.read(piece_.data(), piece_.size(), got); !read) {
        (void)writer_.abandonEntry();
        return fail(read.failure());
      }
      if (got == 0) break;
      if (Status added = writer_.addData(piece_.data(), got); !added) return failEntry(added, path);
      if (!proceed()) {
        (void)writer_.abandonEntry();
        return false;
      }
    }
    Status finished = writer_.finishEntry();
    return finished || failEntry(finished, path);
  }

  bool addFolder(const std::string& path, const std::string& relative) {
    if (!proceed()) return false;
    ZipEntry entry;
    entry.name = gbk::replaceChar(relative, '\\', '/');
    if (entry.name.empty() || entry.name.back() != '/') entry.name += '/';
    entry.folder = true;
    entry.externalAttributes = zip::kFolderAttributes;
    const std::int64_t now = archive_fs::now();
    entry.modifiedLocal = localDosTimeOf(now);
    entry.modified = entry.accessed = entry.created = zip::timestampOf(now);
    Status added = writer_.beginEntry(entry);
    if (added) added = writer_.finishEntry();
    return added || failEntry(added, path);
  }

  // The central directory and end record, then the file itself.
  bool closeArchive(const std::string& target) {
    if (Status written = writer_.close(); !written) return failEntry(written, target);
    Status closed = out_.close();
    return closed || fail(closed.failure());
  }

  // Keeps the first failure: the one that ended the build.
  bool fail(const Failure& failure) {
    if (failure_.what.empty()) failure_ = failure;
    return false;
  }
  bool fail(const std::string& what, const std::string& path) { return fail(Failure{what, path, 0}); }

 private:
  bool proceed() { return !control_ || control_() || fail("the build was stopped", std::string()); }

  // A failure of the writer: the archive's own when writing it failed, else the entry's at path.
  bool failEntry(const Status& status, const std::string& path) {
    Failure failure = status.failure();
    if (writer_.error() != ZipError::kWriteFailed) failure.path = path;
    (void)writer_.abandonEntry();
    return fail(failure);
  }

  archive_fs::OutputFile& out_;
  ZipWriter& writer_;
  const ArchiveControl& control_;
  Failure& failure_;
  std::vector<std::uint8_t> piece_;
};

int buildSingleFile(Build& build, archive_fs::OutputFile& out, const std::string& source, const std::string& target) {
  if (build.addFile(source, gbk::fileNameOf(source)) && build.closeArchive(target)) return ArchiveBuilder::kWritten;
  // A single file either is archived whole or leaves nothing behind.
  (void)out.close();
  os::deleteFile(target);
  return ArchiveBuilder::kFailed;
}

int buildFolder(Build& build, const std::string& source, const std::string& target,
                const ArchiveProgress& onProgress) {
  const std::size_t total = countEntries(source, zip::kMaxNameLength);
  std::size_t done = 0;
  auto addEntry = [&](const WalkEntry& e) {
    if (!e.nameOk) return build.fail("a name cannot be written in the GBK character set", e.path);
    bool added = e.folder ? build.addFolder(e.path, e.relative) : build.addFile(e.path, e.relative);
    if (!added) return false;
    ++done;
    if (onProgress) onProgress(percentOf(done, total));
    return true;
  };
  Failure listingFailure;
  WalkEnd end = walkFolder(source, addEntry, listingFailure);
  if (end == WalkEnd::kListingFailed) build.fail(listingFailure);
  // The entries added so far stay, in a closed archive, even when one failed.
  bool closed = build.closeArchive(target);
  return end == WalkEnd::kDone && closed ? ArchiveBuilder::kWritten : ArchiveBuilder::kFailed;
}

}  // namespace

int ArchiveBuilder::build(const std::string& source, const std::string& target, const ArchiveProgress& onProgress,
                          const ArchiveControl& control) {
  Failure failure;
  return build(source, target, onProgress, control, failure);
}

int ArchiveBuilder::build(const std::string& source, const std::string& target, const ArchiveProgress& onProgress,
                          const ArchiveControl& control, Failure& failure) {
  failure = {};
  if (source.empty() || target.empty() || !os::entryExists(source)) {
    failure = {"the source or the archive path is empty, or the source does not exist", source, 0};
    return kNothingToDo;
  }
  const bool folder = os::isDirectory(source);
  // Creating the archive would empty the presentation before it is read.
  if (!folder && archive_fs::sameExistingFile(source, target)) {
    failure = {"the archive would replace its own source", target, 0};
    return kFailed;
  }
  archive_fs::OutputFile out;
  if (Status created = out.create(target); !created) {
    failure = created.failure();
    return kFailed;
  }
  FileSink sink(out);
  ZipWriter writer(sink);
  Build build(out, writer, control, failure);
  return folder ? buildFolder(build, source, target, onProgress) : buildSingleFile(build, out, source, target);
}
