// The enciphered container of the module files and the password field: length, data, zero fill, DES-ECB.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/base/byte_set.h"
#include "core/cipher/des.h"

// The fixed pass phrase of the stub, the modules and the password field.
inline constexpr std::string_view kFixedPassPhrase = "plumerodank";

// Sealed files (the player stub, the playback modules) are read and deciphered whole in memory.
// The stub is small and a module some tens of MiB; 256 MiB leaves room to spare and keeps both
// copies of a file within what any machine that packs can hold.
inline constexpr std::uint64_t kSealedFileReadLimit = 256ull << 20;

class DataCipher {
 public:
  // The enciphered container of data; empty for empty data.
  static ByteSet encrypt(const ByteSet& data, std::string_view passPhrase);

  // The data of a valid enciphered container; empty for anything else.
  static ByteSet decrypt(const ByteSet& data, std::string_view passPhrase);

  // decrypt without a second buffer: data becomes the plain data, or empty when invalid.
  static void decryptInPlace(ByteSet& data, std::string_view passPhrase);

  // The pass phrase's bytes folded onto eight by XOR, byte i onto key byte i mod 8.
  static std::array<std::uint8_t, 8> foldPassPhrase(std::string_view passPhrase);

  // The folded key as an ordinary DES key: each byte's bit order reversed.
  static std::array<std::uint8_t, 8> mirroredKey(const std::array<std::uint8_t, 8>& folded);
};

// Deciphers a container in pieces, for a file too large to hold whole: its first block gives the
// data's length, and the blocks after it follow in pieces of any whole number of blocks.
class ContainerDecipher {
 public:
  explicit ContainerDecipher(std::string_view passPhrase);

  // The number of data bytes of a container of total bytes whose first block, still enciphered,
  // is given; -1 when a container of that size cannot have that first block.
  std::int64_t dataLength(const std::uint8_t* firstBlock, std::uint64_t total) const;
  // Deciphers size bytes in place; size is a multiple of 8.
  void decipher(std::uint8_t* blocks, std::size_t size) const;

 private:
  Des des_;
};
