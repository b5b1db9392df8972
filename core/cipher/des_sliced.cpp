// Bitsliced DES: 128 blocks at once, one 128-bit word per bit position, so that a round is a few
// hundred logic operations on whole words instead of 128 chains of dependent table look-ups.
#include <array>
#include <bit>
#include <cstring>

#include "core/cipher/des.h"
#include "core/cipher/des_blocks.h"
#include "core/cipher/des_sbox_circuits.h"
#include "core/cipher/des_tables.h"

namespace {

// Two 64-bit lanes: SSE2 registers on x86-64; GCC splits the operations into plain words where
// there is no SSE2 (our 32-bit build).
typedef std::uint64_t Slice __attribute__((vector_size(16)));

// The R bit (from 0) that round-key bit q meets: E makes S-box input group g of bits 4g - 1 .. 4g + 4.
constexpr std::array<std::uint8_t, 48> kExpansion = [] {
  std::array<std::uint8_t, 48> e{};
  for (int q = 0; q < 48; ++q) e[q] = static_cast<std::uint8_t>((4 * (q / 6) + q % 6 + 31) % 32);
  return e;
}();

// The bit of f, after P, that S-box output bit o (4 per box, from the first box's top bit) becomes.
constexpr std::array<std::uint8_t, 32> kSboxTarget = [] {
  std::array<std::uint8_t, 32> target{};
  for (int i = 0; i < 32; ++i) target[des_tables::kP[i] - 1] = static_cast<std::uint8_t>(i);
  return target;
}();

// The circuits take some inputs and give some outputs complemented. A complemented output leaves
// the word it lands on complemented until another complemented output lands there; each round's key
// masks undo the complements of the R words that E reads and add those the boxes want on their inputs.
struct KeyFlips {
  bool round[16][48];
  bool leftOver[64];  // complements left in the two halves after the last round
};

constexpr KeyFlips kKeyFlips = [] {
  using des_sbox_circuits::kInputFlip;
  using des_sbox_circuits::kOutputFlip;
  KeyFlips f{};
  bool halves[2][32] = {};  // L0's and R0's words; rounds alternate between updating one and the other
  for (int round = 0; round < 16; ++round) {
    const bool* right = halves[1 - round % 2];
    bool* left = halves[round % 2];
    for (int q = 0; q < 48; ++q) {
      f.round[round][q] = right[kExpansion[q]] != (((kInputFlip[q / 6] >> (5 - q % 6)) & 1) != 0);
    }
    for (int o = 0; o < 32; ++o) {
      if ((kOutputFlip[o / 4] >> (3 - o % 4)) & 1) left[kSboxTarget[o]] = !left[kSboxTarget[o]];
    }
  }
  for (int i = 0; i < 32; ++i) {
    f.leftOver[i] = halves[0][i];
    f.leftOver[32 + i] = halves[1][i];
  }
  return f;
}();

// Each bit's complement is applied an even number of times over sixteen rounds, so the output needs
// no correction.
constexpr bool noneLeftOver() {
  for (bool b : kKeyFlips.leftOver) {
    if (b) return false;
  }
  return true;
}
static_assert(noneLeftOver());

template <int Box>
[[gnu::always_inline]] inline void applySbox(Slice* left, const Slice* right, const Slice* key) {
  constexpr int q = 6 * Box, o = 4 * Box;
  des_sbox_circuits::Sbox<Box>::apply(
      right[kExpansion[q]] ^ key[q], right[kExpansion[q + 1]] ^ key[q + 1], right[kExpansion[q + 2]] ^ key[q + 2],
      right[kExpansion[q + 3]] ^ key[q + 3], right[kExpansion[q + 4]] ^ key[q + 4],
      right[kExpansion[q + 5]] ^ key[q + 5], left[kSboxTarget[o]], left[kSboxTarget[o + 1]],
      left[kSboxTarget[o + 2]], left[kSboxTarget[o + 3]]);
}

// left ^= f(right, key), with E, the S-boxes and P all in the word indices.
void feistelRound(Slice* left, const Slice* right, const Slice* key) {
  applySbox<0>(left, right, key);
  applySbox<1>(left, right, key);
  applySbox<2>(left, right, key);
  applySbox<3>(left, right, key);
  applySbox<4>(left, right, key);
  applySbox<5>(left, right, key);
  applySbox<6>(left, right, key);
  applySbox<7>(left, right, key);
}

// One stage of the 64 x 64 bit transpose on a pair of words whose indices differ in bit J: the low
// J bits of every 2J in the first trade places with the high J bits in the second.
template <int J>
[[gnu::always_inline]] inline void swapBits(Slice& first, Slice& second) {
  constexpr std::uint64_t kMask = J == 32   ? 0x00000000FFFFFFFFull
                                  : J == 16 ? 0x0000FFFF0000FFFFull
                                  : J == 8  ? 0x00FF00FF00FF00FFull
                                  : J == 4  ? 0x0F0F0F0F0F0F0F0Full
                                  : J == 2  ? 0x3333333333333333ull
                                            : 0x5555555555555555ull;
  const Slice t = (first ^ (second >> J)) & kMask;
  first ^= t;
  second ^= t << J;
}

// The stages 4J, 2J and J on the eight words w[i] = a[k + J * i], held in registers (written out:
// GCC at -O2 keeps loops here, which costs a sixth of the bulk speed). A transpose swaps bit b of the
// word index with bit b of the bit index for every b, in any order of the b, so it is two such
// groups: J = 8 on words that step by 8, J = 1 on eight neighbours.
template <int J>
[[gnu::always_inline]] inline void swapThreeStages(Slice (&w)[8]) {
  swapBits<4 * J>(w[0], w[4]);
  swapBits<4 * J>(w[1], w[5]);
  swapBits<4 * J>(w[2], w[6]);
  swapBits<4 * J>(w[3], w[7]);
  swapBits<2 * J>(w[0], w[2]);
  swapBits<2 * J>(w[1], w[3]);
  swapBits<2 * J>(w[4], w[6]);
  swapBits<2 * J>(w[5], w[7]);
  swapBits<J>(w[0], w[1]);
  swapBits<J>(w[2], w[3]);
  swapBits<J>(w[4], w[5]);
  swapBits<J>(w[6], w[7]);
}

// Where IP puts each block bit (from 0) in the state: L in words 0..31, R in 32..63.
constexpr std::array<std::uint8_t, 64> kIpTarget = [] {
  std::array<std::uint8_t, 64> target{};
  for (int i = 0; i < 64; ++i) target[des_tables::kIp[i] - 1] = static_cast<std::uint8_t>(i);
  return target;
}();

// The state word that FP makes each output bit of: the last round leaves R16 in words 32..63 and
// L16 in 0..31, and the pre-output R16 L16 is read through FP.
constexpr std::array<std::uint8_t, 64> kFpSource = [] {
  std::array<std::uint8_t, 64> source{};
  for (int i = 0; i < 64; ++i) source[i] = static_cast<std::uint8_t>((des_tables::kFp[i] - 1 + 32) % 64);
  return source;
}();

// 128 blocks into the state: block i in lane 0 and block 64 + i in lane 1 of word i, transposed, so
// that word j holds bit j + 1 of every block (bit i of lane 0 from block 63 - i), stored where IP
// puts bit j + 1.
void sliceIn(const std::uint8_t* data, Slice* state) {
  Slice bits[64];
  for (int k = 0; k < 8; ++k) {
    Slice w[8];
    for (int i = 0; i < 8; ++i) {
      const int word = k + 8 * i;
      w[i] = Slice{des_blocks::load(data + 8 * word), des_blocks::load(data + 8 * (64 + word))};
    }
    swapThreeStages<8>(w);
    for (int i = 0; i < 8; ++i) bits[k + 8 * i] = w[i];
  }
  for (int k = 0; k < 64; k += 8) {
    Slice w[8];
    for (int i = 0; i < 8; ++i) w[i] = bits[k + i];
    swapThreeStages<1>(w);
    for (int i = 0; i < 8; ++i) state[kIpTarget[k + i]] = w[i];
  }
}

// The state through FP and back into 128 blocks, the reverse of sliceIn.
void sliceOut(const Slice* state, std::uint8_t* data) {
  Slice bits[64];
  for (int k = 0; k < 64; k += 8) {
    Slice w[8];
    for (int i = 0; i < 8; ++i) w[i] = state[kFpSource[k + i]];
    swapThreeStages<1>(w);
    for (int i = 0; i < 8; ++i) bits[k + i] = w[i];
  }
  for (int k = 0; k < 8; ++k) {
    Slice w[8];
    for (int i = 0; i < 8; ++i) w[i] = bits[k + 8 * i];
    swapThreeStages<8>(w);
    for (int i = 0; i < 8; ++i) {
      const int word = k + 8 * i;
      des_blocks::store(w[i][0], data + 8 * word);
      des_blocks::store(w[i][1], data + 8 * (64 + word));
    }
  }
}

}  // namespace

void Des::cryptSlicedBatches(std::uint8_t* data, std::size_t batches, const RoundKey* keys) {
  static_assert(kSlicedBatch == 8 * sizeof(Slice));
  // Every round-key bit as a word of equal bits, with the circuits' complements folded in.
  static constexpr int kGroupShift[4] = {0, 24, 16, 8};
  Slice roundKeys[16][48];
  for (int round = 0; round < 16; ++round) {
    for (int q = 0; q < 48; ++q) {
      const int group = q / 6;
      const std::uint32_t word = group % 2 == 0 ? keys[round].even : keys[round].odd;
      const bool bit = ((word >> (kGroupShift[group / 2] + 5 - q % 6)) & 1) != kKeyFlips.round[round][q];
      const std::uint64_t all = bit ? ~std::uint64_t{0} : 0;
      roundKeys[round][q] = Slice{all, all};
    }
  }

  Slice state[64];
  Slice* const left = state;
  Slice* const right = state + 32;
  for (std::size_t b = 0; b < batches; ++b, data += 8 * kSlicedBatch) {
    sliceIn(data, state);
    for (int round = 0; round < 16; round += 2) {
      feistelRound(left, right, roundKeys[round]);
      feistelRound(right, left, roundKeys[round + 1]);
    }
    sliceOut(state, data);
  }
}
