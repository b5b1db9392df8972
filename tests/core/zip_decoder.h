// Test-only ZIP decoder: every header field by its APPNOTE name, written apart from the writer's code.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/byte_set.h"

namespace test_zip {

struct LocalHeader {
  // Absolute position of this header's signature in the decoded bytes.
  std::uint64_t offset = 0;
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
  std::string name;
  ByteSet extra;
  // The entry's bytes as stored: compressedSize of them, taken right after the extra field.
  ByteSet data;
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
  // Position of the entry's local header, which decode requires to start right where the previous
  // entry's data ends.
  std::uint32_t localOffset = 0;
  std::string name;
  ByteSet extra;
};

struct EndRecord {
  std::uint32_t signature = 0;
  std::uint16_t disk = 0;
  std::uint16_t centralDisk = 0;
  std::uint16_t entriesOnDisk = 0;
  std::uint16_t entries = 0;
  std::uint32_t centralSize = 0;
  std::uint32_t centralOffset = 0;
  std::uint16_t commentLength = 0;
};

struct Archive {
  std::string problem;  // empty when the bytes decode as a well-formed archive without gaps
  EndRecord end;
  std::vector<CentralHeader> central;
  std::vector<LocalHeader> local;
};

// Reads a little-endian value of 1 to 4 bytes at at, starting from its highest byte so that each
// shift makes room for the next lower one; the bytes {0x50, 0x4B} read as 2 bytes give 0x4B50.
inline std::uint32_t le(const ByteSet& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

// Fields of the 22-byte end record, at their fixed offsets from p.
inline EndRecord readEndRecord(const ByteSet& b, std::size_t p) {
  EndRecord e;
  e.signature = le(b, p, 4);
  e.disk = static_cast<std::uint16_t>(le(b, p + 4, 2));
  e.centralDisk = static_cast<std::uint16_t>(le(b, p + 6, 2));
  e.entriesOnDisk = static_cast<std::uint16_t>(le(b, p + 8, 2));
  e.entries = static_cast<std::uint16_t>(le(b, p + 10, 2));
  e.centralSize = le(b, p + 12, 4);
  e.centralOffset = le(b, p + 16, 4);
  e.commentLength = static_cast<std::uint16_t>(le(b, p + 20, 2));
  return e;
}

// The central header at c, which moves past it (name, extra field and comment).
inline CentralHeader readCentralHeader(const ByteSet& b, std::size_t& c) {
  CentralHeader h;
  h.signature = le(b, c, 4);
  h.versionMadeBy = static_cast<std::uint16_t>(le(b, c + 4, 2));
  h.versionNeeded = static_cast<std::uint16_t>(le(b, c + 6, 2));
  h.flags = static_cast<std::uint16_t>(le(b, c + 8, 2));
  h.method = static_cast<std::uint16_t>(le(b, c + 10, 2));
  h.dosTime = static_cast<std::uint16_t>(le(b, c + 12, 2));
  h.dosDate = static_cast<std::uint16_t>(le(b, c + 14, 2));
  h.crc = le(b, c + 16, 4);
  h.compressedSize = le(b, c + 20, 4);
  h.size = le(b, c + 24, 4);
  h.nameLength = static_cast<std::uint16_t>(le(b, c + 28, 2));
  h.extraLength = static_cast<std::uint16_t>(le(b, c + 30, 2));
  h.commentLength = static_cast<std::uint16_t>(le(b, c + 32, 2));
  h.diskStart = static_cast<std::uint16_t>(le(b, c + 34, 2));
  h.internalAttributes = static_cast<std::uint16_t>(le(b, c + 36, 2));
  h.externalAttributes = le(b, c + 38, 4);
  h.localOffset = le(b, c + 42, 4);
  // 46 is the fixed part of a central header. The name, extra field and comment follow in that
  // order, and the comment is skipped without being kept.
  c += 46;
  h.name.assign(b.begin() + static_cast<long>(c), b.begin() + static_cast<long>(c + h.nameLength));
  c += h.nameLength;
  h.extra.assign(b.begin() + static_cast<long>(c), b.begin() + static_cast<long>(c + h.extraLength));
  c += h.extraLength + h.commentLength;
  return h;
}

// The local header at q, without its data; q moves to where the data begins.
inline LocalHeader readLocalHeader(const ByteSet& b, std::size_t& q) {
  LocalHeader l;
  l.offset = q;
  l.signature = le(b, q, 4);
  l.versionNeeded = static_cast<std::uint16_t>(le(b, q + 4, 2));
  l.flags = static_cast<std::uint16_t>(le(b, q + 6, 2));
  l.method = static_cast<std::uint16_t>(le(b, q + 8, 2));
  l.dosTime = static_cast<std::uint16_t>(le(b, q + 10, 2));
  l.dosDate = static_cast<std::uint16_t>(le(b, q + 12, 2));
  l.crc = le(b, q + 14, 4);
  l.compressedSize = le(b, q + 18, 4);
  l.size = le(b, q + 22, 4);
  l.nameLength = static_cast<std::uint16_t>(le(b, q + 26, 2));
  l.extraLength = static_cast<std::uint16_t>(le(b, q + 28, 2));
  // 30 is the fixed part of a local header. The data's length is taken from this header's own
  // compressedSize, since nothing after the data is read.
  q += 30;
  l.name.assign(b.begin() + static_cast<long>(q), b.begin() + static_cast<long>(q + l.nameLength));
  q += l.nameLength;
  l.extra.assign(b.begin() + static_cast<long>(q), b.begin() + static_cast<long>(q + l.extraLength));
  q += l.extraLength;
  return l;
}

// Decodes an archive that has no comment; the local headers must follow one another without gaps
// and the central directory must follow the last entry's data.
inline Archive decode(const ByteSet& b) {
  Archive a;
  if (b.size() < 22) {
    a.problem = "shorter than an end record";
    return a;
  }
  // The end record is looked for only in the last 22 bytes, so any archive comment makes the
  // signature check fail.
  std::size_t p = b.size() - 22;
  const EndRecord& e = a.end = readEndRecord(b, p);
  if (e.signature != 0x06054B50) a.problem = "no end record signature";
  // The directory must end exactly where the end record starts; the sum is taken in 64 bits so
  // that two large 32-bit fields cannot wrap.
  if (std::uint64_t(e.centralOffset) + e.centralSize != p) a.problem = "central directory does not end at the end record";
  if (!a.problem.empty()) return a;
  std::size_t c = e.centralOffset;
  std::uint64_t expectedLocal = 0;
  // Entries are walked in central directory order, and each local header is read from its central
  // offset. expectedLocal tracks where the next local header must begin, starting at 0.
  for (int i = 0; i < e.entries; ++i) {
    if (c + 46 > p) {
      a.problem = "central directory cut short";
      return a;
    }
    CentralHeader h = readCentralHeader(b, c);
    if (h.signature != 0x02014B50) a.problem = "central header signature";
    if (h.localOffset != expectedLocal) a.problem = "gap or overlap before local header of " + h.name;
    if (!a.problem.empty()) return a;
    std::size_t q = h.localOffset;
    LocalHeader l = readLocalHeader(b, q);
    // compressedSize comes from the local header, so a wrong size there shows up as an overlap
    // with the directory or as a gap before the next entry.
    if (q + l.compressedSize > e.centralOffset) {
      a.problem = "data of " + h.name + " runs into the central directory";
      return a;
    }
    l.data.assign(b.begin() + static_cast<long>(q), b.begin() + static_cast<long>(q + l.compressedSize));
    // A bad local signature is only noted here. The walk stops at the next entry's check, and a
    // later message can replace it.
    if (l.signature != 0x04034B50) a.problem = "local header signature of " + h.name;
    expectedLocal = q + l.compressedSize;
    a.central.push_back(std::move(h));
    a.local.push_back(std::move(l));
  }
  // After the last entry, c must stand at the end record, so extra directory bytes are reported;
  // the last entry's data must also end where the directory begins.
  if (c != p) a.problem = "central directory holds more than its entries";
  if (expectedLocal != e.centralOffset) a.problem = "gap between the last entry and the central directory";
  return a;
}

// CRC-32 of APPNOTE computed bit by bit (reflected polynomial 0xEDB88320), apart from zlib's tables.
inline std::uint32_t bitwiseCrc32(const ByteSet& data) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::uint8_t byte : data) {
    crc ^= byte;
    // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // XORed in only when a 1 is shifted out.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Inflates a raw deflate stream; false unless the stream ends exactly at the end of the data.
inline bool inflateRaw(const ByteSet& in, ByteSet& out) {
  out.clear();
  z_stream z{};
  // Window bits of -15 select a raw deflate stream with no zlib header or trailer, as ZIP stores
  // it.
  if (inflateInit2(&z, -15) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  std::uint8_t buffer[65536];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
    // Z_BUF_ERROR with no input left means the stream ran out before its end. Z_OK means the
    // buffer filled, so the loop drains more output.
    if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
  }
  // Both are needed: the stream must reach its end marker and leave no trailing bytes.
  bool ok = rc == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  return ok;
}

// The uncompressed data of an entry, by its method.
inline bool contentOf(const LocalHeader& l, ByteSet& out) {
  // Method 0 is stored and method 8 is deflated; any other method returns false and leaves out as
  // it was.
  if (l.method == 0) {
    out = l.data;
    return true;
  }
  return l.method == 8 && inflateRaw(l.data, out);
}

// The extended-timestamp block as written: ID 0x5455, data size, flags 7, then the times.
inline ByteSet timestampBlock(std::initializer_list<std::uint32_t> times) {
  // The size byte is 1 flag byte plus 4 per time: three times give 13 and a 17-byte block, and one
  // time gives 5 and a 9-byte block.
  ByteSet out = {0x55, 0x54, static_cast<std::uint8_t>(1 + 4 * times.size()), 0x00, 0x07};
  for (std::uint32_t t : times) appendLe32(out, t);
  return out;
}

}  // namespace test_zip
