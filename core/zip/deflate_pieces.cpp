// Pieces of an entry as raw deflate: a trial on the piece's start decides deflate or stored blocks.
#include "core/zip/deflate_pieces.h"

#include <algorithm>
#include <cmath>

namespace deflate_pieces {

namespace {

using Flush = DeflateStream::Flush;

// Block-type bytes of a stored block that starts on a byte boundary: BFINAL, then BTYPE 00,
// then padding to the byte's end.
constexpr std::uint8_t kStoredBlock = 0x00;
constexpr std::uint8_t kFinalStoredBlock = 0x01;

// Data that shrinks by less than 1 % is not worth searching for matches.
bool worthDeflating(double size, double coded) { return coded <= size * 0.99; }

// Deflates data[from, to) of the piece as a stream of its own, with up to 32 KiB before from as
// dictionary; it ends the entry's stream when it reaches the end of the last piece.
bool deflateRun(DeflateStream& stream, const PieceInput& in, std::size_t from, std::size_t to, ByteSet& out) {
  const std::size_t dictionary = std::min(in.dictionarySize + from, DeflateStream::kWindowSize);
  if (!stream.start(in.data + from - dictionary, dictionary)) return false;
  const Flush end = in.last && to == in.size ? Flush::kFinish : Flush::kSync;
  return stream.deflateInto(in.data + from, to - from, end, out);
}

// The rest of a piece that started with data that does not shrink, typically media: segment by
// segment, runs of segments whose bytes promise no saving are stored, the others deflated.
bool codeBySegments(DeflateStream& stream, const PieceInput& in, std::size_t from, ByteSet& out) {
  bool stored = true;  // the trial's verdict on the segment before from
  std::size_t runStart = 0;
  for (std::size_t at = from; at < in.size; at += kTrialSize) {
    const std::size_t n = std::min(kTrialSize, in.size - at);
    const bool store = !worthDeflating(static_cast<double>(n), literalCost(in.data + at, n));
    if (store == stored) continue;
    if (stored) {
      appendStoredBlocks(in.data + runStart, at - runStart, false, out);
    } else if (!deflateRun(stream, in, runStart, at, out)) {
      return false;
    }
    stored = store;
    runStart = at;
  }
  if (!stored) return deflateRun(stream, in, runStart, in.size, out);
  appendStoredBlocks(in.data + runStart, in.size - runStart, in.last, out);
  return true;
}

}  // namespace

void appendStoredBlocks(const std::uint8_t* data, std::size_t size, bool last, ByteSet& out) {
  out.reserve(out.size() + size + (size / kStoredBlockMax + 1) * kStoredBlockHeader);
  std::size_t done = 0;
  do {
    const std::size_t n = std::min(size - done, kStoredBlockMax);
    const bool final = last && done + n == size;
    out.push_back(final ? kFinalStoredBlock : kStoredBlock);  // BFINAL, BTYPE 00
    out.push_back(static_cast<std::uint8_t>(n));              // LEN
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.push_back(static_cast<std::uint8_t>(~n));             // NLEN, the ones' complement of LEN
    out.push_back(static_cast<std::uint8_t>(~n >> 8));
    out.insert(out.end(), data + done, data + done + n);
    done += n;
  } while (done < size);
}

double literalCost(const std::uint8_t* data, std::size_t size) {
  // Four tables, so that runs of one byte value do not wait on one counter.
  std::uint32_t counts[4][256] = {};
  std::size_t i = 0;
  for (; i + 4 <= size; i += 4) {
    ++counts[0][data[i]];
    ++counts[1][data[i + 1]];
    ++counts[2][data[i + 2]];
    ++counts[3][data[i + 3]];
  }
  for (; i < size; ++i) ++counts[0][data[i]];
  double bits = 0;
  for (int b = 0; b < 256; ++b) {
    const double c = double(counts[0][b]) + counts[1][b] + counts[2][b] + counts[3][b];
    if (c > 0) bits += c * std::log2(static_cast<double>(size) / c);
  }
  return bits / 8;
}

bool deflatePiece(DeflateStream& stream, const PieceInput& in, ByteSet& out) {
  const std::size_t start = out.size();
  if (!stream.start(in.data - in.dictionarySize, in.dictionarySize)) return false;
  // The trial is the piece's own start, deflated for real: when it is worth it, the rest follows on.
  const std::size_t tried = std::min(in.size, kTrialSize);
  const bool whole = tried == in.size;
  const Flush end = in.last ? Flush::kFinish : Flush::kSync;
  if (!stream.deflateInto(in.data, tried, whole ? end : Flush::kBlock, out)) return false;
  // An empty piece only ends an empty entry: a single empty final block, as deflate gives it.
  if (tried == 0 || worthDeflating(static_cast<double>(tried), static_cast<double>(out.size() - start))) {
    return whole || stream.deflateInto(in.data + tried, in.size - tried, end, out);
  }
  out.resize(start);
  return codeBySegments(stream, in, tried, out);
}

}  // namespace deflate_pieces
