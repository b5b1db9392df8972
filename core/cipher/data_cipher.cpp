// DataCipher: folding, mirroring, then plain DES in ECB over the length-prefixed container.
#include "core/cipher/data_cipher.h"

#include <algorithm>
#include <new>

#include "core/cipher/des.h"

namespace {

constexpr std::size_t kBlockSize = 8;
constexpr std::size_t kLengthFieldSize = 4;

// The same pass phrase always gives the same key: folded onto eight bytes, then each byte
// bit-reversed.
Des makeDes(std::string_view passPhrase) {
  auto key = DataCipher::mirroredKey(DataCipher::foldPassPhrase(passPhrase));
  return Des(key.data());
}

// First byte most significant, the block order Des uses; storeBlock is its exact reverse.
std::uint64_t loadBlock(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < kBlockSize; ++i) v = (v << 8) | p[i];
  return v;
}

void storeBlock(std::uint64_t v, std::uint8_t* p) {
  for (std::size_t i = kBlockSize; i-- > 0;) {
    p[i] = static_cast<std::uint8_t>(v);
    v >>= 8;
  }
}

}  // namespace

std::array<std::uint8_t, 8> DataCipher::foldPassPhrase(std::string_view passPhrase) {
  std::array<std::uint8_t, 8> key{};
  // Bytes past the eighth wrap around: in a 10-byte phrase, bytes 8 and 9 are XORed into key bytes
  // 0 and 1.
  for (std::size_t i = 0; i < passPhrase.size(); ++i) key[i % 8] ^= static_cast<std::uint8_t>(passPhrase[i]);
  return key;
}

std::array<std::uint8_t, 8> DataCipher::mirroredKey(const std::array<std::uint8_t, 8>& folded) {
  std::array<std::uint8_t, 8> key{};
  for (std::size_t j = 0; j < 8; ++j) {
    std::uint8_t b = folded[j];
    std::uint8_t r = 0;
    // Bit b moves to bit 7 - b, so 0x01 becomes 0x80 and 0x06 becomes 0x60.
    for (int bit = 0; bit < 8; ++bit) r = static_cast<std::uint8_t>(r | (((b >> bit) & 1) << (7 - bit)));
    key[j] = r;
  }
  return key;
}

ByteSet DataCipher::encrypt(const ByteSet& data, std::string_view passPhrase) {
  // The bound keeps both the padded total and the length field within a positive 32-bit int, which
  // dataLength reads back as signed.
  if (data.empty() || data.size() > 0x7FFFFFFF - kLengthFieldSize - kBlockSize) return {};
  // Rounds the length field plus the data up to whole blocks: 5 data bytes give 9, so 16 in all,
  // with 7 zero fill bytes.
  std::size_t total = (data.size() + kLengthFieldSize + kBlockSize - 1) / kBlockSize * kBlockSize;
  ByteSet out;
  try {
    out.reserve(total);
  } catch (const std::bad_alloc&) {
    return {};  // memory exhausted is a failed call like any other
  }
  appendLe32(out, static_cast<std::uint32_t>(data.size()));
  appendBytes(out, data);
  // The size reaches exactly the capacity reserved above, so this resize does not reallocate.
  out.resize(total, 0);
  makeDes(passPhrase).encryptBlocks(out.data(), total / kBlockSize);
  return out;
}

ByteSet DataCipher::decrypt(const ByteSet& data, std::string_view passPhrase) {
  if (data.empty() || data.size() % kBlockSize != 0) return {};
  ByteSet copy;
  try {
    copy = data;
  } catch (const std::bad_alloc&) {
    return {};
  }
  decryptInPlace(copy, passPhrase);
  return copy;
}

void DataCipher::decryptInPlace(ByteSet& data, std::string_view passPhrase) {
  if (data.empty() || data.size() % kBlockSize != 0) {
    data.clear();
    return;
  }
  ContainerDecipher decipher(passPhrase);
  // The length field is checked before the rest is deciphered.
  std::int64_t n = decipher.dataLength(data.data(), data.size());
  if (n < 0) {
    data.clear();
    return;
  }
  decipher.decipher(data.data(), data.size());
  // After deciphering, the first four bytes hold the length; dropping them and cutting to n
  // removes the zero fill.
  data.erase(data.begin(), data.begin() + kLengthFieldSize);
  data.resize(static_cast<std::size_t>(n));
}

ContainerDecipher::ContainerDecipher(std::string_view passPhrase) : des_(makeDes(passPhrase)) {}

std::int64_t ContainerDecipher::dataLength(const std::uint8_t* firstBlock, std::uint64_t total) const {
  if (total == 0 || total % kBlockSize != 0) return -1;
  std::uint8_t plain[kBlockSize];
  storeBlock(des_.decryptBlock(loadBlock(firstBlock)), plain);
  const auto n = static_cast<std::int64_t>(static_cast<std::int32_t>(readLe32(plain)));
  // Valid when it ends in 0 to 7 fill bytes.
  const auto size = static_cast<std::int64_t>(std::min<std::uint64_t>(total, std::uint64_t(1) << 40));
  // Valid lengths leave 0 to 7 fill bytes after the 4-byte field: for a 16-byte container, n must
  // be 5 to 12.
  if (n <= 0 || n > size - 4 || n <= size - 12) return -1;
  return n;
}

void ContainerDecipher::decipher(std::uint8_t* blocks, std::size_t size) const {
  // A size that is not a multiple of 8 leaves its last partial block untouched.
  des_.decryptBlocks(blocks, size / kBlockSize);
}
