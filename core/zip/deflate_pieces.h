// One piece of an entry's data as raw deflate bytes that join their neighbours on a byte boundary:
// deflated with the 32 KiB before it as dictionary, or kept as stored blocks where it does not shrink.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/base/byte_set.h"
#include "core/zip/deflate_stream.h"

namespace deflate_pieces {

// A piece is tried on this much of its start; where the trial fails, the rest is looked at in
// segments of the same size.
inline constexpr std::size_t kTrialSize = 64 * 1024;
// A stored block holds at most this many bytes (its length field has 16 bits).
inline constexpr std::size_t kStoredBlockMax = 0xFFFF;
// A stored block's header: the block-type byte, LEN and NLEN.
inline constexpr std::size_t kStoredBlockHeader = 5;

// The bytes of one piece; the dictionarySize bytes right before data are the entry's bytes before
// the piece, which its matches may reach.
struct PieceInput {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t dictionarySize = 0;
  bool last = false;  // the piece ends the entry, and so the stream
};

// Appends the piece's deflate bytes to out. The first 64 KiB are deflated at level 8 as a trial;
// when that saves at least 1 %, the whole piece is deflated. Otherwise the piece is written as
// stored blocks, apart from any 64 KiB segment of it whose bytes' frequencies alone promise a
// saving of 1 % or more, which is deflated. A piece that is not the last ends on a byte boundary
// without a final block, so the pieces of an entry joined form one stream. False when zlib fails.
bool deflatePiece(DeflateStream& stream, const PieceInput& in, ByteSet& out);

// Appends data as deflate stored blocks, the last one final when last is set; starts and ends on a
// byte boundary.
void appendStoredBlocks(const std::uint8_t* data, std::size_t size, bool last, ByteSet& out);

// The bytes that coding data byte by byte, each by its own frequency in data, needs at the least
// (the order-0 entropy). A cheap bound on what deflate's literals can do.
double literalCost(const std::uint8_t* data, std::size_t size);

}  // namespace deflate_pieces
