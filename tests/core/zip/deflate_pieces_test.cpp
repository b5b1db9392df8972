// Pieces of an entry as raw deflate: joined pieces inflate to the entry, stored blocks for what does
// not shrink, the dictionary reaching into the piece before.
#include "core/zip/deflate_pieces.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

#include "core/random_bytes.h"
#include "core/zip_decoder.h"

namespace {

using deflate_pieces::PieceInput;


ByteSet joined(std::initializer_list<ByteSet> parts) {
  ByteSet out;
  for (const ByteSet& p : parts) appendBytes(out, p);
  return out;
}

// Cuts data into pieces of pieceSize and codes each as its own worker would: the 32 KiB before a
// piece as its dictionary, the last piece ending the stream.
ByteSet deflateInPieces(const ByteSet& data, std::size_t pieceSize) {
  DeflateStream stream;
  ByteSet out;
  std::size_t at = 0;
  do {
    PieceInput in;
    in.data = data.data() + at;
    in.size = std::min(pieceSize, data.size() - at);
    in.dictionarySize = std::min<std::size_t>(at, 32 * 1024);
    in.last = at + in.size == data.size();
    EXPECT_TRUE(deflate_pieces::deflatePiece(stream, in, out));
    at += in.size;
  } while (at < data.size());
  return out;
}

ByteSet deflateOne(const ByteSet& data, bool last = true) {
  DeflateStream stream;
  ByteSet out;
  PieceInput in{data.data(), data.size(), 0, last};
  EXPECT_TRUE(deflate_pieces::deflatePiece(stream, in, out));
  return out;
}

// The lengths of the blocks of a stream made only of stored blocks; empty when it is anything else
// (another block type, a LEN that NLEN does not mirror, a final block before the end, no final block).
std::vector<std::size_t> storedBlockLengths(const ByteSet& s) {
  std::vector<std::size_t> lengths;
  std::size_t at = 0;
  bool final = false;
  while (at < s.size() && !final) {
    if (at + 5 > s.size() || (s[at] != 0x00 && s[at] != 0x01)) return {};
    final = s[at] == 0x01;
    std::size_t len = test_zip::le(s, at + 1, 2);
    if ((len ^ test_zip::le(s, at + 3, 2)) != 0xFFFF || at + 5 + len > s.size()) return {};
    lengths.push_back(len);
    at += 5 + len;
  }
  if (!final || at != s.size()) return {};
  return lengths;
}

// True when the bytes inflate cleanly but do not end the stream: a piece that is not the last.
bool inflatesWithoutEnd(const ByteSet& in, std::size_t expectedSize) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return false;
  ByteSet out(expectedSize + 1);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&z, Z_SYNC_FLUSH);
  bool ok = (rc == Z_OK || rc == Z_BUF_ERROR) && z.avail_in == 0 && z.total_out == expectedSize;
  inflateEnd(&z);
  return ok;
}

TEST(DeflatePieces, JoinedPiecesInflateToTheEntryAtEveryBoundary) {
  const std::size_t piece = 100 * 1024;
  ByteSet text = textBytes(5 * piece + 777, 1);
  ByteSet noise = randomBytes(5 * piece + 777, 2);
  // Text and noise in blocks, as a presentation with embedded pictures is.
  ByteSet mixed;
  for (int i = 0; mixed.size() < 5 * piece; ++i) appendBytes(mixed, i % 3 == 2 ? randomBytes(40000, 10 + i) : textBytes(50000, 20 + i));
  struct Case {
    const char* what;
    std::size_t size;
  } cases[] = {
      {"empty", 0}, {"one byte", 1}, {"one piece less one byte", piece - 1}, {"exactly one piece", piece},
      {"one piece and one byte", piece + 1}, {"two pieces exactly", 2 * piece}, {"many pieces", 5 * piece + 777},
  };
  for (const Case& c : cases) {
    for (const ByteSet* source : {&text, &noise, &mixed}) {
      ByteSet data(source->begin(), source->begin() + static_cast<std::ptrdiff_t>(std::min(c.size, source->size())));
      SCOPED_TRACE(std::string(c.what) + (source == &text ? ", text" : source == &noise ? ", noise" : ", mixed"));
      ByteSet coded = deflateInPieces(data, piece);
      ByteSet back;
      ASSERT_TRUE(test_zip::inflateRaw(coded, back));
      EXPECT_EQ(back, data);
    }
  }
  // An empty entry is the single empty final block that deflate itself gives.
  EXPECT_EQ(deflateOne({}), (ByteSet{0x03, 0x00}));
}

TEST(DeflatePieces, NoiseBecomesStoredBlocksAndTextIsDeflated) {
  struct Case {
    std::size_t size;
    std::vector<std::size_t> blocks;
  } cases[] = {
      {1, {1}},
      {65535, {65535}},
      {65536, {65535, 1}},
      {200000, {65535, 65535, 65535, 3395}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    ByteSet noise = randomBytes(c.size, 3);
    ByteSet coded = deflateOne(noise);
    // Its own size plus 5 bytes per stored block, and nothing else.
    EXPECT_EQ(storedBlockLengths(coded), c.blocks);
    EXPECT_EQ(coded.size(), c.size + 5 * c.blocks.size());
  }
  ByteSet text = textBytes(300000, 4);
  ByteSet coded = deflateOne(text);
  EXPECT_TRUE(storedBlockLengths(coded).empty());
  EXPECT_LT(coded.size(), text.size() / 3);
}

TEST(DeflatePieces, TextAfterNoiseInOnePieceIsStillDeflated) {
  // The trial on the piece's start sees only noise; the text behind it must not be stored.
  ByteSet noise = randomBytes(128 * 1024, 5);
  ByteSet text = textBytes(512 * 1024, 6);
  ByteSet data = joined({noise, text});
  ByteSet coded = deflateOne(data);
  ByteSet back;
  ASSERT_TRUE(test_zip::inflateRaw(coded, back));
  EXPECT_EQ(back, data);
  EXPECT_LT(coded.size(), noise.size() + text.size() / 3);
  // The noise itself costs no more than stored blocks do.
  EXPECT_EQ(ByteSet(coded.begin(), coded.begin() + 5), (ByteSet{0x00, 0xFF, 0xFF, 0x00, 0x00}));
}

TEST(DeflatePieces, DictionaryReachesIntoThePieceBefore) {
  // The second piece repeats the first: with the first as its dictionary it is a handful of matches,
  // without it, noise that would be stored.
  ByteSet noise = randomBytes(30000, 7);
  ByteSet data = joined({noise, noise});
  DeflateStream stream;
  ByteSet second;
  PieceInput in{data.data() + noise.size(), noise.size(), noise.size(), true};
  ASSERT_TRUE(deflate_pieces::deflatePiece(stream, in, second));
  EXPECT_LT(second.size(), 1000u);
  ByteSet first;
  PieceInput head{data.data(), noise.size(), 0, false};
  ASSERT_TRUE(deflate_pieces::deflatePiece(stream, head, first));
  ByteSet back;
  ASSERT_TRUE(test_zip::inflateRaw(joined({first, second}), back));
  EXPECT_EQ(back, data);
}

TEST(DeflatePieces, PiecesBeforeTheLastEndOnAByteWithoutEndingTheStream) {
  for (const ByteSet& data : {textBytes(90000, 8), randomBytes(90000, 9), textBytes(10, 10)}) {
    ByteSet coded = deflateOne(data, false);
    EXPECT_TRUE(inflatesWithoutEnd(coded, data.size()));
    ByteSet back;
    EXPECT_FALSE(test_zip::inflateRaw(coded, back));  // no final block
    ByteSet ended = joined({coded, deflateOne({}, true)});
    ASSERT_TRUE(test_zip::inflateRaw(ended, back));
    EXPECT_EQ(back, data);
  }
}

TEST(DeflatePieces, StoredBlocksAndLiteralCost) {
  ByteSet out;
  deflate_pieces::appendStoredBlocks(nullptr, 0, true, out);
  EXPECT_EQ(out, (ByteSet{0x01, 0x00, 0x00, 0xFF, 0xFF}));
  out.clear();
  deflate_pieces::appendStoredBlocks(ByteSet{0xAB, 0xCD}.data(), 2, false, out);
  EXPECT_EQ(out, (ByteSet{0x00, 0x02, 0x00, 0xFD, 0xFF, 0xAB, 0xCD}));

  ByteSet same(1000, 0x41);
  EXPECT_DOUBLE_EQ(deflate_pieces::literalCost(same.data(), same.size()), 0.0);
  ByteSet two(1000);
  for (std::size_t i = 0; i < two.size(); ++i) two[i] = i % 2 ? 'a' : 'b';
  EXPECT_DOUBLE_EQ(deflate_pieces::literalCost(two.data(), two.size()), 125.0);  // one bit a byte
  ByteSet noise = randomBytes(65536, 11);
  EXPECT_GT(deflate_pieces::literalCost(noise.data(), noise.size()), 0.99 * 65536);
}

}  // namespace
