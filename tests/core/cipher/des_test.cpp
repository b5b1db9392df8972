// DES against published known-answer vectors, both directions.
#include "core/cipher/des.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "core/cipher/des_sbox_circuits.h"
#include "core/cipher/des_tables.h"

namespace {

struct Vector {
  std::uint64_t key, plain, cipher;
};

// FIPS 81 / NBS examples and the classic worked example.
const Vector kVectors[] = {
    {0x133457799BBCDFF1ull, 0x0123456789ABCDEFull, 0x85E813540F0AB405ull},
    {0x0E329232EA6D0D73ull, 0x8787878787878787ull, 0x0000000000000000ull},
    {0x0101010101010101ull, 0x8000000000000000ull, 0x95F8A5E5DD31D900ull},  // variable plaintext
    {0x0101010101010101ull, 0x0000000000000001ull, 0x166B40B44ABA4BD6ull},
    {0x8001010101010101ull, 0x0000000000000000ull, 0x95A8D72813DAA94Dull},  // variable key
    {0x0123456789ABCDEFull, 0x4E6F772069732074ull, 0x3FA40E8A984D4815ull},  // "Now is t"
};

TEST(Des, KnownAnswerVectors) {
  for (const Vector& v : kVectors) {
    std::uint8_t key[8];
    for (int i = 0; i < 8; ++i) key[i] = static_cast<std::uint8_t>(v.key >> (56 - 8 * i));
    Des des(key);
    EXPECT_EQ(des.encryptBlock(v.plain), v.cipher) << std::hex << "key " << v.key;
    EXPECT_EQ(des.decryptBlock(v.cipher), v.plain) << std::hex << "key " << v.key;
  }
}


// Variable-plaintext known answers (key 0101010101010101): plaintext bit i alone set, i = 1 first.
const std::uint64_t kVariablePlaintext[64] = {
    0x95F8A5E5DD31D900ull, 0xDD7F121CA5015619ull, 0x2E8653104F3834EAull, 0x4BD388FF6CD81D4Full,
    0x20B9E767B2FB1456ull, 0x55579380D77138EFull, 0x6CC5DEFAAF04512Full, 0x0D9F279BA5D87260ull,
    0xD9031B0271BD5A0Aull, 0x424250B37C3DD951ull, 0xB8061B7ECD9A21E5ull, 0xF15D0F286B65BD28ull,
    0xADD0CC8D6E5DEBA1ull, 0xE6D5F82752AD63D1ull, 0xECBFE3BD3F591A5Eull, 0xF356834379D165CDull,
    0x2B9F982F20037FA9ull, 0x889DE068A16F0BE6ull, 0xE19E275D846A1298ull, 0x329A8ED523D71AECull,
    0xE7FCE22557D23C97ull, 0x12A9F5817FF2D65Dull, 0xA484C3AD38DC9C19ull, 0xFBE00A8A1EF8AD72ull,
    0x750D079407521363ull, 0x64FEED9C724C2FAFull, 0xF02B263B328E2B60ull, 0x9D64555A9A10B852ull,
    0xD106FF0BED5255D7ull, 0xE1652C6B138C64A5ull, 0xE428581186EC8F46ull, 0xAEB5F5EDE22D1A36ull,
    0xE943D7568AEC0C5Cull, 0xDF98C8276F54B04Bull, 0xB160E4680F6C696Full, 0xFA0752B07D9C4AB8ull,
    0xCA3A2B036DBC8502ull, 0x5E0905517BB59BCFull, 0x814EEB3B91D90726ull, 0x4D49DB1532919C9Full,
    0x25EB5FC3F8CF0621ull, 0xAB6A20C0620D1C6Full, 0x79E90DBC98F92CCAull, 0x866ECEDD8072BB0Eull,
    0x8B54536F2F3E64A8ull, 0xEA51D3975595B86Bull, 0xCAFFC6AC4542DE31ull, 0x8DD45A2DDF90796Cull,
    0x1029D55E880EC2D0ull, 0x5D86CB23639DBEA9ull, 0x1D1CA853AE7C0C5Full, 0xCE332329248F3228ull,
    0x8405D1ABE24FB942ull, 0xE643D78090CA4207ull, 0x48221B9937748A23ull, 0xDD7C0BBD61FAFD54ull,
    0x2FBC291A570DB5C4ull, 0xE07C30D7E4E26E12ull, 0x0953E2258E8E90A1ull, 0x5B711BC4CEEBF2EEull,
    0xCC083F1E6D9E85F6ull, 0xD2FD8867D50D2DFEull, 0x06E7EA22CE92708Full, 0x166B40B44ABA4BD6ull,
};

// Variable-key known answers (plaintext 0): key bit i alone set besides the parity bits, the
// 56 key bits in order, parity bits skipped.
const std::uint64_t kVariableKey[56] = {
    0x95A8D72813DAA94Dull, 0x0EEC1487DD8C26D5ull, 0x7AD16FFB79C45926ull, 0xD3746294CA6A6CF3ull,
    0x809F5F873C1FD761ull, 0xC02FAFFEC989D1FCull, 0x4615AA1D33E72F10ull, 0x2055123350C00858ull,
    0xDF3B99D6577397C8ull, 0x31FE17369B5288C9ull, 0xDFDD3CC64DAE1642ull, 0x178C83CE2B399D94ull,
    0x50F636324A9B7F80ull, 0xA8468EE3BC18F06Dull, 0xA2DC9E92FD3CDE92ull, 0xCAC09F797D031287ull,
    0x90BA680B22AEB525ull, 0xCE7A24F350E280B6ull, 0x882BFF0AA01A0B87ull, 0x25610288924511C2ull,
    0xC71516C29C75D170ull, 0x5199C29A52C9F059ull, 0xC22F0A294A71F29Full, 0xEE371483714C02EAull,
    0xA81FBD448F9E522Full, 0x4F644C92E192DFEDull, 0x1AFA9A66A6DF92AEull, 0xB3C1CC715CB879D8ull,
    0x19D032E64AB0BD8Bull, 0x3CFAA7A7DC8720DCull, 0xB7265F7F447AC6F3ull, 0x9DB73B3C0D163F54ull,
    0x8181B65BABF4A975ull, 0x93C9B64042EAA240ull, 0x5570530829705592ull, 0x8638809E878787A0ull,
    0x41B9A79AF79AC208ull, 0x7A9BE42F2009A892ull, 0x29038D56BA6D2745ull, 0x5495C6ABF1E5DF51ull,
    0xAE13DBD561488933ull, 0x024D1FFA8904E389ull, 0xD1399712F99BF02Eull, 0x14C1D7C1CFFEC79Eull,
    0x1DE5279DAE3BED6Full, 0xE941A33F85501303ull, 0xDA99DBBC9A03F379ull, 0xB7FC92F91D8E92E9ull,
    0xAE8E5CAA3CA04E85ull, 0x9CC62DF43B6EED74ull, 0xD863DBB5C59A91A0ull, 0xA1AB2190545B91D7ull,
    0x0875041E64C570F7ull, 0x5A594528BEBEF1CCull, 0xFCDB3291DE21F0C0ull, 0x869EFD7F9F265A09ull,
};

Des desWithKey(std::uint64_t key) {
  std::uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(key >> (56 - 8 * i));
  return Des(bytes);
}

TEST(Des, VariablePlaintextTable) {
  Des des = desWithKey(0x0101010101010101ull);
  for (int i = 0; i < 64; ++i) {
    std::uint64_t plain = 1ull << (63 - i);
    EXPECT_EQ(des.encryptBlock(plain), kVariablePlaintext[i]) << "bit " << i + 1;
    EXPECT_EQ(des.decryptBlock(kVariablePlaintext[i]), plain) << "bit " << i + 1;
  }
}

TEST(Des, VariableKeyTable) {
  int row = 0;
  for (int bit = 0; bit < 64; ++bit) {
    if (bit % 8 == 7) continue;  // parity bit
    Des des = desWithKey(0x0101010101010101ull | 1ull << (63 - bit));
    EXPECT_EQ(des.encryptBlock(0), kVariableKey[row]) << "key bit " << bit + 1;
    EXPECT_EQ(des.decryptBlock(kVariableKey[row]), 0u) << "key bit " << bit + 1;
    ++row;
  }
  EXPECT_EQ(row, 56);
}

// A weak key's encryption is its own inverse; a semi-weak pair's keys undo each other.
TEST(Des, WeakAndSemiWeakKeys) {
  const std::uint64_t weak[] = {0x0101010101010101ull, 0xFEFEFEFEFEFEFEFEull, 0xE0E0E0E0F1F1F1F1ull,
                                0x1F1F1F1F0E0E0E0Eull};
  const std::uint64_t pairs[][2] = {
      {0x01FE01FE01FE01FEull, 0xFE01FE01FE01FE01ull}, {0x1FE01FE00EF10EF1ull, 0xE01FE01FF10EF10Eull},
      {0x01E001E001F101F1ull, 0xE001E001F101F101ull}, {0x1FFE1FFE0EFE0EFEull, 0xFE1FFE1FFE0EFE0Eull},
      {0x011F011F010E010Eull, 0x1F011F010E010E01ull}, {0xE0FEE0FEF1FEF1FEull, 0xFEE0FEE0FEF1FEF1ull},
  };
  const std::uint64_t blocks[] = {0, 0x0123456789ABCDEFull, 0xFFFFFFFFFFFFFFFFull};
  for (std::uint64_t block : blocks) {
    for (std::uint64_t key : weak) {
      Des des = desWithKey(key);
      EXPECT_EQ(des.encryptBlock(des.encryptBlock(block)), block) << std::hex << "weak key " << key;
      EXPECT_EQ(des.decryptBlock(block), des.encryptBlock(block)) << std::hex << "weak key " << key;
    }
    for (const auto& pair : pairs) {
      Des a = desWithKey(pair[0]), b = desWithKey(pair[1]);
      EXPECT_EQ(b.encryptBlock(a.encryptBlock(block)), block) << std::hex << "pair " << pair[0];
      EXPECT_EQ(a.encryptBlock(b.encryptBlock(block)), block) << std::hex << "pair " << pair[1];
    }
  }
}

// Sixteen alternating encryptions and decryptions, each under its own input as the key, end at a
// published value; any single fault in the tables or rounds changes it.
TEST(Des, AlternatingRecurrence) {
  std::uint64_t x = 0x9474B8E8C73BCA7Dull;
  for (int i = 0; i < 16; ++i) {
    Des des = desWithKey(x);
    x = i % 2 == 0 ? des.encryptBlock(x) : des.decryptBlock(x);
  }
  EXPECT_EQ(x, 0x1B1A2DDB4C642438ull);
}

// Blocks as the bulk calls see them: big-endian, eight bytes each.
std::vector<std::uint8_t> bytesOfBlocks(const std::vector<std::uint64_t>& blocks) {
  std::vector<std::uint8_t> bytes(8 * blocks.size());
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    for (int j = 0; j < 8; ++j) bytes[8 * i + j] = static_cast<std::uint8_t>(blocks[i] >> (56 - 8 * j));
  }
  return bytes;
}

std::uint64_t blockAt(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int j = 0; j < 8; ++j) v = (v << 8) | p[j];
  return v;
}

// The bulk calls against the single-block ones on random data: counts on either side of the 128-block
// batches, ordinary, weak and semi-weak keys, both directions, a buffer at an odd address, and the
// bytes around it left alone.
TEST(DesBulk, MatchesSingleBlocks) {
  std::mt19937_64 rng(20240611);
  const std::uint64_t keys[] = {rng(), rng(), 0x0101010101010101ull, 0xFEFEFEFEFEFEFEFEull, 0xE0E0E0E0F1F1F1F1ull,
                                0x1F1F1F1F0E0E0E0Eull, 0x01FE01FE01FE01FEull, 0x1FE01FE00EF10EF1ull};
  const std::size_t counts[] = {0, 1, 3, 4, 5, 127, 128, 129, 131, 255, 256, 257, 640, 1000, 1411};
  constexpr std::size_t kGuard = 11;
  for (std::uint64_t key : keys) {
    Des des = desWithKey(key);
    for (std::size_t count : counts) {
      std::vector<std::uint64_t> plain(count);
      for (auto& b : plain) b = rng();
      std::vector<std::uint8_t> buffer(count * 8 + 2 * kGuard);
      for (auto& b : buffer) b = static_cast<std::uint8_t>(rng());
      const std::vector<std::uint8_t> before = buffer;
      std::uint8_t* data = buffer.data() + kGuard;
      const std::vector<std::uint8_t> bytes = bytesOfBlocks(plain);
      std::copy(bytes.begin(), bytes.end(), data);

      des.encryptBlocks(data, count);
      std::size_t wrong = 0;
      for (std::size_t i = 0; i < count; ++i) wrong += blockAt(data + 8 * i) != des.encryptBlock(plain[i]);
      EXPECT_EQ(wrong, 0u) << std::hex << "key " << key << std::dec << ", " << count << " blocks enciphered";

      // Deciphering the random plain blocks as if they were cipher text, then the cipher text back.
      std::vector<std::uint8_t> other = bytes;
      des.decryptBlocks(other.data(), count);
      wrong = 0;
      for (std::size_t i = 0; i < count; ++i) wrong += blockAt(&other[8 * i]) != des.decryptBlock(plain[i]);
      EXPECT_EQ(wrong, 0u) << std::hex << "key " << key << std::dec << ", " << count << " blocks deciphered";
      des.decryptBlocks(data, count);
      EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), data)) << count << " blocks not restored";

      EXPECT_TRUE(std::equal(before.begin(), before.begin() + kGuard, buffer.begin())) << count;
      EXPECT_TRUE(std::equal(before.end() - kGuard, before.end(), buffer.end() - kGuard)) << count;
    }
  }
}

// The published answers through the bulk calls, in a bitsliced batch and in the table-driven tail
// after it; an answer repeated over all the blocks stands in every one of the batch's 128 places.
TEST(DesBulk, KnownAnswersInEveryPlace) {
  constexpr std::size_t kCount = 128 + 64 + 3;
  auto check = [&](const Des& des, const std::vector<std::uint64_t>& plain, const std::vector<std::uint64_t>& cipher,
                   const char* what) {
    std::vector<std::uint8_t> data = bytesOfBlocks(plain);
    des.encryptBlocks(data.data(), kCount);
    for (std::size_t i = 0; i < kCount; ++i) ASSERT_EQ(blockAt(&data[8 * i]), cipher[i]) << what << ", block " << i;
    des.decryptBlocks(data.data(), kCount);
    for (std::size_t i = 0; i < kCount; ++i) ASSERT_EQ(blockAt(&data[8 * i]), plain[i]) << what << ", block " << i;
  };
  using Blocks = std::vector<std::uint64_t>;
  for (const Vector& v : kVectors) {
    check(desWithKey(v.key), Blocks(kCount, v.plain), Blocks(kCount, v.cipher), "vector");
  }
  // Block i holds plaintext bit i % 64: the 64 answers twice over in the batch, then in the tail.
  Blocks plain(kCount), cipher(kCount);
  for (std::size_t i = 0; i < kCount; ++i) {
    plain[i] = 1ull << (63 - i % 64);
    cipher[i] = kVariablePlaintext[i % 64];
  }
  check(desWithKey(0x0101010101010101ull), plain, cipher, "variable plaintext");
  int row = 0;
  for (int bit = 0; bit < 64; ++bit) {
    if (bit % 8 == 7) continue;
    check(desWithKey(0x0101010101010101ull | 1ull << (63 - bit)), Blocks(kCount, 0), Blocks(kCount, kVariableKey[row]),
          "variable key");
    ++row;
  }
}

// Each generated circuit, on the 64 inputs at once (one per bit of a 64-bit word), gives its
// S-box's table with the complements it declares, added onto what its outputs held.
template <int Box>
void checkSboxCircuit() {
  using des_sbox_circuits::kInputFlip;
  using des_sbox_circuits::kOutputFlip;
  std::uint64_t x[6] = {}, expected[4] = {};
  for (int v = 0; v < 64; ++v) {
    for (int i = 0; i < 6; ++i) x[i] |= std::uint64_t((v >> (5 - i)) & 1) << v;
    const int in = v ^ kInputFlip[Box];
    const int s = des_tables::kS[Box][(((in >> 4) & 2) | (in & 1)) * 16 + ((in >> 1) & 0xF)] ^ kOutputFlip[Box];
    for (int k = 0; k < 4; ++k) expected[k] |= std::uint64_t((s >> (3 - k)) & 1) << v;
  }
  const std::uint64_t start[4] = {0, ~0ull, 0x0123456789ABCDEFull, 0xF0F0F0F00F0F0F0Full};
  std::uint64_t y[4] = {start[0], start[1], start[2], start[3]};
  des_sbox_circuits::Sbox<Box>::apply(x[0], x[1], x[2], x[3], x[4], x[5], y[0], y[1], y[2], y[3]);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(y[k] ^ start[k], expected[k]) << "S" << Box + 1 << " output bit " << k;
}

template <std::size_t... Box>
void checkSboxCircuits(std::index_sequence<Box...>) {
  (checkSboxCircuit<Box>(), ...);
}

TEST(DesSboxCircuits, MatchTheTables) { checkSboxCircuits(std::make_index_sequence<8>()); }

}  // namespace
