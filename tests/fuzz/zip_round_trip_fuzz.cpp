// The ZIP writer over any entries, pieces, dropped entries and a disk that fills up, judged by a
// decoder written apart from it: the archive always decodes without gaps, holds exactly the
// entries finished, each with its name, method, sizes, crc-32 and content, and a file sink keeps
// exactly the bytes a memory sink keeps.
#include <fuzzer/FuzzedDataProvider.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/os/archive_fs.h"
#include "core/os/os.h"
#include "core/zip/zip_sink.h"
#include "core/zip/zip_writer.h"
#include "core/zip_decoder.h"
#include "fuzz/fuzz_check.h"

namespace {

// Takes a fixed number of bytes, as a disk that fills up.
class SmallDisk final : public MemorySink {
 public:
  explicit SmallDisk(std::uint64_t room) : room_(room) {}

 private:
  Status put(std::uint64_t at, const std::uint8_t* data, std::size_t size) override {
    if (at + size > room_) return Failure{"cannot write", "disk", 28};
    return MemorySink::put(at, data, size);
  }
  std::uint64_t room_;
};

struct Step {
  ZipEntry entry;
  ByteSet data;
  std::vector<std::size_t> pieces;
  bool dropped = false;  // abandoned after its data
};

struct Finished {
  std::string name;
  bool folder;
  ByteSet data;
};

// Runs the steps on a sink; returns the entries that were finished, and whether close succeeded.
std::vector<Finished> write(ZipSink& sink, const std::vector<Step>& steps, bool& closed) {
  ZipWriter writer(sink);
  std::vector<Finished> done;
  bool failed = false;
  for (const Step& s : steps) {
    if (!writer.beginEntry(s.entry)) {
      failed = true;
      break;
    }
    std::size_t at = 0;
    bool ok = true;
    for (std::size_t piece : s.pieces) {
      if (!s.entry.folder && !writer.addData(s.data.data() + at, piece)) {
        ok = false;
        break;
      }
      at += piece;
    }
    if (!ok || s.dropped) {
      (void)writer.abandonEntry();
      if (!ok) {
        failed = true;
        break;
      }
      continue;
    }
    if (!writer.finishEntry()) {
      (void)writer.abandonEntry();
      failed = true;
      break;
    }
    done.push_back({s.entry.name, s.entry.folder, s.entry.folder ? ByteSet() : s.data});
  }
  (void)failed;
  closed = static_cast<bool>(writer.close());
  return done;
}

void check(const ByteSet& bytes, const std::vector<Finished>& done) {
  test_zip::Archive a = test_zip::decode(bytes);
  fuzzCheck(a.problem.empty(), "the archive decodes without gaps");
  fuzzCheck(a.central.size() == done.size() && a.end.entries == done.size(), "it holds exactly the finished entries");
  for (std::size_t i = 0; i < done.size(); ++i) {
    const test_zip::CentralHeader& c = a.central[i];
    const test_zip::LocalHeader& l = a.local[i];
    fuzzCheck(c.name == done[i].name && l.name == done[i].name, "an entry's name");
    const bool stored = done[i].folder || ZipWriter::isStoredName(done[i].name);
    fuzzCheck(c.method == (stored ? 0 : 8) && l.method == c.method, "an entry's method");
    fuzzCheck(c.size == done[i].data.size() && l.size == c.size, "an entry's size");
    fuzzCheck(c.crc == test_zip::bitwiseCrc32(done[i].data) && l.crc == c.crc, "an entry's crc-32");
    fuzzCheck(c.compressedSize == l.data.size() && l.compressedSize == c.compressedSize, "an entry's compressed size");
    ByteSet content;
    fuzzCheck(test_zip::contentOf(l, content) && content == done[i].data, "an entry's content");
  }
}

// The archive file of this process, made afresh for each input; in memory where the system has
// such a folder, as a disk would only slow the run.
std::string archivePath() {
  static const std::string path = std::string(os::isDirectory("\\dev\\shm") ? "\\dev\\shm" : "\\tmp") +
                                  "\\tervalo-zip-fuzz-" + std::to_string(::getpid()) + ".zip";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const bool fillsUp = in.ConsumeBool();
  const std::uint64_t room = in.ConsumeIntegralInRange<std::uint64_t>(0, 4000);
  std::vector<Step> steps;
  const int count = in.ConsumeIntegralInRange(0, 6);
  for (int i = 0; i < count; ++i) {
    Step s;
    s.entry.folder = in.ConsumeIntegralInRange(0, 3) == 0;
    s.entry.name = in.ConsumeRandomLengthString(260);
    if (s.entry.folder) s.entry.name += '/';
    s.dropped = in.ConsumeIntegralInRange(0, 4) == 0;
    if (!s.entry.folder) {
      std::vector<std::uint8_t> bytes = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 3000));
      s.data.assign(bytes.begin(), bytes.end());
      for (std::size_t left = s.data.size(); left > 0;) {
        std::size_t piece = in.ConsumeIntegralInRange<std::size_t>(1, left);
        s.pieces.push_back(piece);
        left -= piece;
      }
    }
    steps.push_back(std::move(s));
  }

  bool closed = false;
  if (fillsUp) {
    SmallDisk disk(room);
    std::vector<Finished> done = write(disk, steps, closed);
    // What closed is a whole archive; what did not may end anywhere.
    if (closed) check(disk.bytes(), done);
    return 0;
  }
  MemorySink memory;
  std::vector<Finished> done = write(memory, steps, closed);
  // Names of 1 to 259 bytes are taken; an entry the writer refuses ends the steps.
  fuzzCheck(closed, "an archive in memory closes");
  check(memory.bytes(), done);

  archive_fs::OutputFile file;
  fuzzCheck(static_cast<bool>(file.create(archivePath())), "the archive file is made");
  bool fileClosed = false;
  {
    FileSink sink(file);
    write(sink, steps, fileClosed);
  }
  fuzzCheck(fileClosed && static_cast<bool>(file.close()), "the archive file closes");
  Outcome<ByteSet> written = os::readWholeFile(archivePath(), 1 << 20);
  fuzzCheck(written && *written == memory.bytes(), "the file holds what memory holds");
  os::deleteFile(archivePath());
  return 0;
}
