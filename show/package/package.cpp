// Opening a presentation package and reading its parts under caps.
#include "show/package/package.h"

#include <cstring>

namespace show {
namespace {

// An OLE compound file (the old binary presentation format) starts with these bytes.
constexpr std::uint8_t kCompoundFileSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

bool isCompoundFile(const ByteSource& source) {
  std::uint8_t head[8] = {};
  // A source under eight bytes or whose read fails counts as no compound file, leaving the ZIP
  // reader to reject it.
  if (source.size() < sizeof head || !source.readAt(0, head, sizeof head)) return false;
  return std::memcmp(head, kCompoundFileSignature, sizeof head) == 0;
}

}  // namespace

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only A to Z change; bytes of multibyte UTF-8 names pass untouched.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

Package::Package(std::unique_ptr<ByteSource> source, ZipReader reader)
    : source_(std::move(source)), reader_(std::move(reader)) {
  // Names differing only in ASCII case collide; emplace keeps the first entry's index, so later
  // duplicates cannot be reached.
  for (std::size_t i = 0; i < reader_.entries().size(); ++i) byName_.emplace(lowerAscii(reader_.entries()[i].name), i);
}

Outcome<std::unique_ptr<Package>> Package::open(std::unique_ptr<ByteSource> source) {
  // Checked before the ZIP reader so an old binary file gets its own message rather than a generic
  // archive failure.
  if (isCompoundFile(*source)) {
    return Failure{"not a .pptx presentation: an old binary presentation (.ppt), which is not supported; "
                   "save it as .pptx first",
                   source->path(), 0};
  }
  Outcome<ZipReader> reader = ZipReader::open(*source, TrailingBytes::kAllowed);
  if (!reader) {
    return Failure{"not a .pptx presentation (" + reader.failure().what + ")", source->path(), 0};
  }
  ZipReader opened = std::move(*reader);
  return std::unique_ptr<Package>(new Package(std::move(source), std::move(opened)));
}

const std::size_t* Package::find(std::string_view name) const {
  auto it = byName_.find(lowerAscii(name));
  return it == byName_.end() ? nullptr : &it->second;
}

bool Package::has(std::string_view name) const { return find(name) != nullptr; }

std::uint64_t Package::sizeOf(std::string_view name) const {
  const std::size_t* index = find(name);
  // The size comes from the archive's entry list, so nothing is inflated to answer.
  return index ? reader_.entries()[*index].size : 0;
}

Outcome<ByteSet> Package::read(std::string_view name, std::uint64_t limit) const {
  const std::size_t* index = find(name);
  if (!index) return Failure{"the presentation has no part " + std::string(name), path(), 0};
  const ArchiveEntry& entry = reader_.entries()[*index];
  // The cap compares the listed size before extracting, so an oversized part costs no inflating.
  if (entry.size > limit) return Failure{"the part " + std::string(name) + " is too large", path(), 0};
  ByteSet bytes;
  // Reserving the listed size up front; the callback appends each chunk in the order extract
  // delivers it.
  bytes.reserve(entry.size);
  Status status = reader_.extract(*index, [&](const std::uint8_t* data, std::size_t size) {
    bytes.insert(bytes.end(), data, data + size);
    return Status();
  });
  // A failed extraction returns its failure, never the partial bytes.
  if (!status) return status.failure();
  return bytes;
}

}  // namespace show
