// The ZIP reader: each record field on its own line, nothing trusted before it is checked against the rest.
#include "core/zip/zip_reader.h"

#include <zlib.h>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <numeric>

#include "core/text/gbk_text.h"
#include "core/zip/entry_name.h"
#include "core/zip/inflate_stream.h"
#include "core/zip/le_fields.h"
#include "core/zip/zip_format.h"

namespace {

// Bytes read, copied or inflated at a time: memory stays this small whatever the archive holds.
constexpr std::size_t kPiece = 64 * 1024;

struct EndRecord {
  std::uint64_t position = 0;  // of its signature, in the source
  std::uint32_t signature = 0;
  std::uint16_t disk = 0;
  std::uint16_t directoryDisk = 0;
  std::uint16_t entriesOnDisk = 0;
  std::uint16_t entryCount = 0;
  std::uint32_t directorySize = 0;
  std::uint32_t directoryOffset = 0;
  std::uint16_t commentLength = 0;
};

struct CentralHeader {
  std::uint32_t signature = 0;
  std::uint16_t versionMadeBy = 0;
  std::uint16_t versionNeeded = 0;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint16_t dosTime = 0;
  std::uint16_t dosDate = 0;
  std::uint32_t crc = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t size = 0;
  std::uint16_t nameLength = 0;
  std::uint16_t extraLength = 0;
  std::uint16_t commentLength = 0;
  std::uint16_t diskStart = 0;
  std::uint16_t internalAttributes = 0;
  std::uint32_t externalAttributes = 0;
  std::uint32_t localHeaderOffset = 0;
  std::string name;  // as stored
  ByteSet extra;
};

struct LocalHeader {
  std::uint32_t signature = 0;
  std::uint16_t versionNeeded = 0;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint16_t dosTime = 0;
  std::uint16_t dosDate = 0;
  std::uint32_t crc = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t size = 0;
  std::uint16_t nameLength = 0;
  std::uint16_t extraLength = 0;
};

Failure archiveFailure(const ByteSource& source, const std::string& problem) {
  return Failure{"not a readable ZIP archive: " + problem, source.path(), 0};
}

Failure headerFailure(const ByteSource& source, const std::string& storedName, const std::string& problem) {
  return Failure{"the archive entry \"" + displayEntryName(storedName) + "\" " + problem, source.path(), 0};
}

// Reads a range of the source front to back through one small buffer.
class SequentialReader {
 public:
  SequentialReader(const ByteSource& source, std::uint64_t from, std::uint64_t end)
      : source_(source), pos_(from), end_(end) {}

  const ByteSource& source() const { return source_; }
  bool fits(std::uint64_t count) const { return count <= end_ - pos_; }
  std::uint64_t position() const { return pos_; }

  // Reads count bytes that fit.
  Status read(std::uint8_t* out, std::size_t count) {
    while (count > 0) {
      if (pos_ < bufferStart_ || pos_ >= bufferStart_ + buffer_.size()) {
        Status refilled = refill();
        if (!refilled) return refilled;
      }
      std::size_t at = static_cast<std::size_t>(pos_ - bufferStart_);
      std::size_t n = std::min(count, buffer_.size() - at);
      std::copy_n(buffer_.data() + at, n, out);
      out += n;
      pos_ += n;
      count -= n;
    }
    return Status();
  }

  void skip(std::uint64_t count) { pos_ += count; }

 private:
  Status refill() {
    buffer_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, end_ - pos_)));
    bufferStart_ = pos_;
    return source_.readAt(pos_, buffer_.data(), buffer_.size());
  }

  const ByteSource& source_;
  std::uint64_t pos_;
  std::uint64_t end_;
  ByteSet buffer_;
  std::uint64_t bufferStart_ = 0;
};

// The end record is the last thing in an archive but for its comment, which runs to the end of the
// file; of the signatures in the last bytes, the last one whose comment length reaches exactly to
// the end is the record. With trailing bytes allowed, failing that, the last one whose comment ends
// inside the file is.
Outcome<EndRecord> findEndRecord(const ByteSource& source, TrailingBytes trailing) {
  if (source.size() < zip::kEndRecordLength) return archiveFailure(source, "shorter than an end record");
  const std::size_t tailLength =
      static_cast<std::size_t>(std::min<std::uint64_t>(source.size(), zip::kEndRecordLength + zip::kMaxCommentLength));
  const std::uint64_t tailStart = source.size() - tailLength;
  Outcome<ByteSet> tail = source.bytesAt(tailStart, tailLength);
  if (!tail) return tail.failure();
  std::optional<EndRecord> loose;
  for (std::size_t at = tailLength - zip::kEndRecordLength + 1; at-- > 0;) {
    const std::uint8_t* p = tail->data() + at;
    if (readLe32(p) != zip::kEndRecordSignature) continue;
    LeFields f(p, zip::kEndRecordLength);
    EndRecord r;
    r.position = tailStart + at;
    r.signature = f.u32();        // end of central dir signature
    r.disk = f.u16();             // number of this disk
    r.directoryDisk = f.u16();    // disk where the central directory starts
    r.entriesOnDisk = f.u16();    // entries in the central directory on this disk
    r.entryCount = f.u16();       // entries in the central directory
    r.directorySize = f.u32();    // size of the central directory
    r.directoryOffset = f.u32();  // offset of the start of the central directory
    r.commentLength = f.u16();    // comment length
    const std::size_t after = tailLength - at - zip::kEndRecordLength;
    if (r.commentLength == after) return r;
    if (trailing == TrailingBytes::kAllowed && r.commentLength <= after && !loose) loose = r;
  }
  if (loose) return *loose;
  return archiveFailure(source, "no end record at its end");
}

Status readCentralHeader(SequentialReader& in, CentralHeader& h) {
  std::uint8_t fixed[zip::kCentralHeaderLength];
  auto cutShort = [&] { return archiveFailure(in.source(), "its central directory is cut short"); };
  if (!in.fits(sizeof fixed)) return cutShort();
  Status read = in.read(fixed, sizeof fixed);
  if (!read) return read;
  LeFields f(fixed, sizeof fixed);
  h.signature = f.u32();           // central file header signature
  h.versionMadeBy = f.u16();       // version made by
  h.versionNeeded = f.u16();       // version needed to extract
  h.flags = f.u16();               // general purpose bit flag
  h.method = f.u16();              // compression method
  h.dosTime = f.u16();             // last mod file time
  h.dosDate = f.u16();             // last mod file date
  h.crc = f.u32();                 // crc-32
  h.compressedSize = f.u32();      // compressed size
  h.size = f.u32();                // uncompressed size
  h.nameLength = f.u16();          // file name length
  h.extraLength = f.u16();         // extra field length
  h.commentLength = f.u16();       // file comment length
  h.diskStart = f.u16();           // disk number start
  h.internalAttributes = f.u16();  // internal file attributes
  h.externalAttributes = f.u32();  // external file attributes
  h.localHeaderOffset = f.u32();   // relative offset of local header
  if (h.signature != zip::kCentralHeaderSignature) {
    return archiveFailure(in.source(), "its central directory holds a header without its signature");
  }
  if (!in.fits(std::uint64_t(h.nameLength) + h.extraLength + h.commentLength)) return cutShort();
  h.name.resize(h.nameLength);
  h.extra.resize(h.extraLength);
  if (Status name = in.read(reinterpret_cast<std::uint8_t*>(h.name.data()), h.name.size()); !name) return name;
  if (Status extra = in.read(h.extra.data(), h.extra.size()); !extra) return extra;
  in.skip(h.commentLength);  // the entry's comment
  return Status();
}

// An extra field is a run of blocks: ID (2), data size (2), data.
bool hasZip64Block(const ByteSet& extra) {
  for (std::size_t at = 0; at + 4 <= extra.size();) {
    LeFields f(extra.data() + at, 4);
    std::uint16_t id = f.u16();    // header ID
    std::uint16_t size = f.u16();  // data size
    if (id == zip::kZip64ExtraId) return true;
    at += 4 + std::size_t(size);
  }
  return false;
}

Outcome<LocalHeader> readLocalHeader(const ByteSource& source, std::uint64_t at) {
  std::uint8_t fixed[zip::kLocalHeaderLength];
  Status read = source.readAt(at, fixed, sizeof fixed);
  if (!read) return read.failure();
  LeFields f(fixed, sizeof fixed);
  LocalHeader h;
  h.signature = f.u32();       // local file header signature
  h.versionNeeded = f.u16();   // version needed to extract
  h.flags = f.u16();           // general purpose bit flag
  h.method = f.u16();          // compression method
  h.dosTime = f.u16();         // last mod file time
  h.dosDate = f.u16();         // last mod file date
  h.crc = f.u32();             // crc-32
  h.compressedSize = f.u32();  // compressed size
  h.size = f.u32();            // uncompressed size
  h.nameLength = f.u16();      // file name length
  h.extraLength = f.u16();     // extra field length
  return h;
}

// Without a data descriptor the local header repeats the directory's values; with one it may hold
// zeros instead and the values follow the data.
bool localValueAgrees(std::uint32_t local, std::uint32_t central, bool descriptor) {
  return local == central || (descriptor && local == 0);
}

// Where the archive begins and where its central directory lies, in the source.
struct Layout {
  std::uint64_t archiveOffset = 0;
  std::uint64_t directoryStart = 0;
  std::uint64_t directoryEnd = 0;
};

// Checks one central header and the local header it points to; the entry as the reader keeps it.
Outcome<ArchiveEntry> checkedEntry(const ByteSource& source, const CentralHeader& h, const Layout& layout) {
  // Named as stored until the name is known in GBK.
  std::string shownName = h.name;
  auto refuse = [&](const std::string& problem) { return headerFailure(source, shownName, problem); };
  if (h.flags & (zip::kFlagEncrypted | zip::kFlagStrongEncryption | zip::kFlagMaskedHeaders)) {
    return refuse("is encrypted");
  }
  if (hasZip64Block(h.extra)) return refuse("has ZIP64 sizes, which are not read");
  if (h.diskStart != 0) return refuse("lies on another disk");
  if (h.method != zip::kMethodStored && h.method != zip::kMethodDeflated) {
    return refuse("uses compression method " + std::to_string(h.method) + ", which is not read");
  }
  ArchiveEntry e;
  e.name = h.name;
  if ((h.flags & zip::kFlagUtf8Name) && !gbk::utf8ToGbk(h.name, e.name)) {
    return refuse("has a name that cannot be written in the GBK character set");
  }
  shownName = e.name;
  std::string_view problem = zip::entryNameProblem(e.name);
  if (!problem.empty()) return refuse("has a name that is no plain relative path: " + std::string(problem));
  if (h.method == zip::kMethodStored && h.compressedSize != h.size) {
    return refuse("is stored, but its compressed size " + std::to_string(h.compressedSize) + " is not its size " +
                  std::to_string(h.size));
  }

  const std::uint64_t archiveSpace = layout.directoryStart - layout.archiveOffset;
  if (h.localHeaderOffset > archiveSpace || archiveSpace - h.localHeaderOffset < zip::kLocalHeaderLength) {
    return refuse("has its local header outside the archive");
  }
  const std::uint64_t localStart = layout.archiveOffset + h.localHeaderOffset;
  Outcome<LocalHeader> local = readLocalHeader(source, localStart);
  if (!local) return local.failure();
  if (local->signature != zip::kLocalHeaderSignature) return refuse("has no local header where the directory says");
  const std::uint64_t dataOffset = localStart + zip::kLocalHeaderLength + local->nameLength + local->extraLength;
  if (dataOffset > layout.directoryStart || layout.directoryStart - dataOffset < h.compressedSize) {
    return refuse("has data that runs past the archive's entries");
  }
  Outcome<ByteSet> localName = source.bytesAt(localStart + zip::kLocalHeaderLength, local->nameLength);
  if (!localName) return localName.failure();
  const bool descriptor = (h.flags | local->flags) & zip::kFlagDataDescriptor;
  if (textOf(*localName) != h.name || local->method != h.method ||
      (local->flags & zip::kFlagEncrypted) != (h.flags & zip::kFlagEncrypted) ||
      !localValueAgrees(local->crc, h.crc, descriptor) ||
      !localValueAgrees(local->compressedSize, h.compressedSize, descriptor) ||
      !localValueAgrees(local->size, h.size, descriptor)) {
    return refuse("has a local header that does not match the central directory");
  }
  e.method = h.method;
  e.flags = h.flags;
  e.dosTime = h.dosTime;
  e.dosDate = h.dosDate;
  e.crc = h.crc;
  e.compressedSize = h.compressedSize;
  e.size = h.size;
  e.externalAttributes = h.externalAttributes;
  e.localHeaderOffset = h.localHeaderOffset;
  e.dataOffset = dataOffset;
  return e;
}

// Entries that share bytes let a small archive stand for a huge one; each entry's header and data
// must end before the next entry's local header begins.
Status checkNoOverlap(const ByteSource& source, const std::vector<ArchiveEntry>& entries, std::uint64_t archiveOffset) {
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return entries[a].localHeaderOffset < entries[b].localHeaderOffset; });
  for (std::size_t i = 1; i < order.size(); ++i) {
    const ArchiveEntry& before = entries[order[i - 1]];
    const ArchiveEntry& after = entries[order[i]];
    if (before.dataOffset + before.compressedSize > archiveOffset + after.localHeaderOffset) {
      return headerFailure(source, after.name, "overlaps the entry before it");
    }
  }
  return Status();
}

}  // namespace

std::string displayEntryName(std::string_view name) {
  std::string out;
  auto hex = [&](unsigned char b) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", b);
    out += buffer;
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    auto b = static_cast<unsigned char>(name[i]);
    if (gbk::isLeadByte(b)) {
      auto trail = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
      if (gbk::isTrailByte(trail)) {
        out.append(name.substr(i, 2));
        ++i;
        continue;
      }
      hex(b);
      continue;
    }
    if (b < 0x20 || b >= 0x7F) {
      hex(b);
      continue;
    }
    out += static_cast<char>(b);
  }
  return out;
}

Outcome<ZipReader> ZipReader::open(const ByteSource& source, TrailingBytes trailing) {
  Outcome<EndRecord> end = findEndRecord(source, trailing);
  if (!end) return end.failure();
  if (end->position >= zip::kZip64LocatorLength) {
    std::uint8_t signature[4];
    Status read = source.readAt(end->position - zip::kZip64LocatorLength, signature, sizeof signature);
    if (!read) return read.failure();
    if (readLe32(signature) == zip::kZip64LocatorSignature) return archiveFailure(source, "ZIP64, which is not read");
  }
  if (end->disk != 0 || end->directoryDisk != 0 || end->entriesOnDisk != end->entryCount) {
    return archiveFailure(source, "it spans several disks");
  }
  if (std::uint64_t(end->directorySize) + end->directoryOffset > end->position) {
    return archiveFailure(source, "its end record places the central directory before the file's start");
  }
  // The directory ends where the end record begins; its offset counts from the archive's own
  // first byte, which lies that far before the directory, behind whatever precedes the archive.
  Layout layout;
  layout.directoryEnd = end->position;
  layout.directoryStart = end->position - end->directorySize;
  layout.archiveOffset = layout.directoryStart - end->directoryOffset;

  std::vector<ArchiveEntry> entries;
  entries.reserve(end->entryCount);
  SequentialReader directory(source, layout.directoryStart, layout.directoryEnd);
  for (std::size_t i = 0; i < end->entryCount; ++i) {
    CentralHeader h;
    Status read = readCentralHeader(directory, h);
    if (!read) return read.failure();
    Outcome<ArchiveEntry> entry = checkedEntry(source, h, layout);
    if (!entry) return entry.failure();
    entries.push_back(std::move(*entry));
  }
  if (directory.position() != layout.directoryEnd) {
    return archiveFailure(source, "its central directory holds more than its " + std::to_string(end->entryCount) +
                                      " entries");
  }
  Status apart = checkNoOverlap(source, entries, layout.archiveOffset);
  if (!apart) return apart.failure();
  return ZipReader(source, layout.archiveOffset, std::move(entries));
}

Failure ZipReader::entryFailure(const ArchiveEntry& entry, const std::string& problem) const {
  return Failure{"the archive entry \"" + displayEntryName(entry.name) + "\" " + problem, source_->path(), 0};
}

Status ZipReader::extract(std::size_t index, const EntrySink& sink) const {
  if (index >= entries_.size()) return Failure{"the archive has no such entry", source_->path(), 0};
  const ArchiveEntry& entry = entries_[index];
  std::uint32_t crc = 0;
  Status done = entry.method == zip::kMethodStored ? copyStored(entry, sink, crc) : inflateDeflated(entry, sink, crc);
  if (!done) return done;
  if (crc != entry.crc) return entryFailure(entry, "does not match its crc-32");
  return Status();
}

Status ZipReader::copyStored(const ArchiveEntry& entry, const EntrySink& sink, std::uint32_t& crc) const {
  ByteSet piece(static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, entry.size)));
  std::uint64_t at = entry.dataOffset;
  std::uint64_t left = entry.size;
  while (left > 0) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), left));
    Status read = source_->readAt(at, piece.data(), n);
    if (!read) return read;
    crc = static_cast<std::uint32_t>(crc32_z(crc, piece.data(), n));
    Status taken = sink(piece.data(), n);
    if (!taken) return taken;
    at += n;
    left -= n;
  }
  return Status();
}

Status ZipReader::inflateDeflated(const ArchiveEntry& entry, const EntrySink& sink, std::uint32_t& crc) const {
  InflateStream inflater;
  if (!inflater.start()) return entryFailure(entry, "cannot be inflated: zlib cannot be set up");
  ByteSet in(kPiece), out(kPiece);
  std::uint64_t nextIn = entry.dataOffset;
  std::uint64_t inLeft = entry.compressedSize;
  std::uint64_t produced = 0;
  for (;;) {
    if (inflater.pendingInput() == 0 && inLeft > 0) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(in.size(), inLeft));
      Status read = source_->readAt(nextIn, in.data(), n);
      if (!read) return read;
      inflater.input(in.data(), n);
      nextIn += n;
      inLeft -= n;
    }
    const std::size_t pending = inflater.pendingInput();
    std::size_t got = 0;
    InflateStream::Step step = inflater.inflate(out.data(), out.size(), got);
    if (step == InflateStream::Step::kDamaged) return entryFailure(entry, "holds damaged deflate data");
    // The header's size caps the output: nothing past it reaches the sink.
    if (got > entry.size - produced) {
      return entryFailure(entry, "inflates past its size of " + std::to_string(entry.size) + " bytes");
    }
    if (got > 0) {
      produced += got;
      crc = static_cast<std::uint32_t>(crc32_z(crc, out.data(), got));
      Status taken = sink(out.data(), got);
      if (!taken) return taken;
    }
    if (step == InflateStream::Step::kEnd) break;
    if (got == 0 && inflater.pendingInput() == pending) {
      if (pending == 0 && inLeft == 0) return entryFailure(entry, "has a deflate stream that is cut short");
      return entryFailure(entry, "holds damaged deflate data");
    }
  }
  if (inflater.pendingInput() != 0 || inLeft != 0) {
    return entryFailure(entry, "has bytes after the end of its deflate stream (its compressed size is wrong)");
  }
  if (produced != entry.size) {
    return entryFailure(entry, "inflates to " + std::to_string(produced) + " bytes, not the " +
                                   std::to_string(entry.size) + " its header gives");
  }
  return Status();
}
