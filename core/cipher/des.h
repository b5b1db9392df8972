// Standard DES (FIPS 46-3) on 64-bit blocks; bit 1 is the most significant bit of the first byte.
#pragma once

#include <cstddef>
#include <cstdint>

class Des {
 public:
  // key: the 8 key bytes in standard DES order (each byte's low bit is the ignored parity bit).
  explicit Des(const std::uint8_t key[8]);

  std::uint64_t encryptBlock(std::uint64_t block) const;
  std::uint64_t decryptBlock(std::uint64_t block) const;

  // Enciphers or deciphers count 8-byte blocks in place (electronic codebook): 128 blocks at a time
  // bitsliced, the rest through the tables.
  void encryptBlocks(std::uint8_t* data, std::size_t count) const;
  void decryptBlocks(std::uint8_t* data, std::size_t count) const;

 private:
  // Each subkey as two words matching the two rotations of R that the round function uses:
  // even groups 0, 2, 4, 6 at bits 0, 24, 16, 8 of the first, odd groups likewise in the second.
  struct RoundKey {
    std::uint32_t even, odd;
  };
  RoundKey encryptKeys_[16];
  RoundKey decryptKeys_[16];

  static std::uint64_t crypt(std::uint64_t block, const RoundKey* keys);
  // Blocks per batch of the bitsliced code: one per bit of its 128-bit words.
  static constexpr std::size_t kSlicedBatch = 128;

  static void cryptBlocks(std::uint8_t* data, std::size_t count, const RoundKey* keys);
  static void cryptTableBlocks(std::uint8_t* data, std::size_t count, const RoundKey* keys);
  static void cryptSlicedBatches(std::uint8_t* data, std::size_t batches, const RoundKey* keys);
};
