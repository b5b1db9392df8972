// DES speed and output for bench/cipher_bench.sh (not a test; ctest does not run it).
//   cipher_bench speed [MIB]: MB/s (10^6 bytes a second) of the single-block calls and the bulk calls,
//     best of several passes over a buffer of MIB MiB (default 16), and the gates of the eight S-box circuits
//   cipher_bench encrypt|decrypt KEYHEX: the bulk call over standard input (whole blocks) to standard output
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/cipher/des.h"
#include "core/cipher/des_sbox_circuits.h"

namespace {

const std::uint8_t kKey[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};

// Byte order by one instruction, so that the single-block figure is that of the calls themselves.
std::uint64_t loadBlock(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return std::endian::native == std::endian::little ? __builtin_bswap64(v) : v;
}

void storeBlock(std::uint64_t v, std::uint8_t* p) {
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  std::memcpy(p, &v, 8);
}

template <class Pass>
double bestMegabytesPerSecond(std::vector<std::uint8_t>& data, Pass pass) {
  double best = 0;
  for (int round = 0; round < 5; ++round) {
    const auto start = std::chrono::steady_clock::now();
    pass(data.data(), data.size() / 8);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::max(best, data.size() / took.count() / 1e6);
  }
  return best;
}

int speed(std::size_t mebibytes) {
  std::vector<std::uint8_t> data(mebibytes << 20);
  std::mt19937_64 rng(1);
  for (auto& b : data) b = static_cast<std::uint8_t>(rng());
  const Des des(kKey);
  const double single = bestMegabytesPerSecond(data, [&](std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) storeBlock(des.encryptBlock(loadBlock(p + 8 * i)), p + 8 * i);
  });
  const double encrypt =
      bestMegabytesPerSecond(data, [&](std::uint8_t* p, std::size_t n) { des.encryptBlocks(p, n); });
  const double decrypt =
      bestMegabytesPerSecond(data, [&](std::uint8_t* p, std::size_t n) { des.decryptBlocks(p, n); });
  std::printf("single-block %.1f\nbulk-encrypt %.1f\nbulk-decrypt %.1f\n", single, encrypt, decrypt);
  int gates = 0;
  for (int g : des_sbox_circuits::kGates) gates += g;
  std::printf("sbox-gates %d\n", gates);
  return 0;
}

int ecb(bool encrypt, const std::string& keyHex) {
  std::uint8_t key[8];
  if (keyHex.size() != 16) return 2;
  for (int i = 0; i < 8; ++i) key[i] = static_cast<std::uint8_t>(std::stoul(keyHex.substr(2 * i, 2), nullptr, 16));
  std::vector<std::uint8_t> data(std::istreambuf_iterator<char>(std::cin), {});
  if (data.size() % 8 != 0) return 2;
  const Des des(key);
  if (encrypt) {
    des.encryptBlocks(data.data(), data.size() / 8);
  } else {
    des.decryptBlocks(data.data(), data.size() / 8);
  }
  std::fwrite(data.data(), 1, data.size(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "speed") return speed(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 16);
  if ((mode == "encrypt" || mode == "decrypt") && argc == 3) return ecb(mode == "encrypt", argv[2]);
  std::fprintf(stderr, "usage: cipher_bench speed [MIB] | cipher_bench encrypt|decrypt KEYHEX\n");
  return 2;
}
