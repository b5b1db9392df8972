// DataCipher: deciphering any bytes under any pass phrase gives nothing or a length that the
// container allows, the same in place, and enciphering it again gives it back; enciphering any
// data gives back that data; bytes that differ only in a pass phrase's high bits change nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/cipher/data_cipher.h"
#include "fuzz/fuzz_check.h"

namespace {

// The pass phrase with every byte's highest bit flipped: DES keys lose these bits.
std::string flippedHighBits(std::string phrase) {
  for (char& c : phrase) c = static_cast<char>(static_cast<unsigned char>(c) ^ 0x80);
  return phrase;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::string phrase = in.ConsumeRandomLengthString(24);
  std::vector<std::uint8_t> rest = in.ConsumeRemainingBytes<std::uint8_t>();
  ByteSet bytes(rest.begin(), rest.end());

  ByteSet plain = DataCipher::decrypt(bytes, phrase);
  ByteSet inPlace = bytes;
  DataCipher::decryptInPlace(inPlace, phrase);
  fuzzCheck(inPlace == plain, "deciphering in place gives what deciphering gives");
  fuzzCheck(DataCipher::decrypt(bytes, flippedHighBits(phrase)) == plain, "the pass phrase's high bits count for nothing");
  if (!plain.empty()) {
    // A valid container of T bytes holds T - 11 to T - 4 bytes of data.
    fuzzCheck(bytes.size() % 8 == 0 && plain.size() + 4 <= bytes.size() && plain.size() + 12 > bytes.size(),
              "the data's length fits its container");
    ByteSet again = DataCipher::encrypt(plain, phrase);
    fuzzCheck(again.size() == bytes.size(), "enciphering the data again gives a container of the same size");
    fuzzCheck(DataCipher::decrypt(again, phrase) == plain, "and that container gives the data back");
  }

  ByteSet sealed = DataCipher::encrypt(bytes, phrase);
  if (bytes.empty()) {
    fuzzCheck(sealed.empty(), "nothing enciphers to nothing");
    return 0;
  }
  fuzzCheck(sealed.size() == (bytes.size() + 4 + 7) / 8 * 8, "a container is the data and its length, in whole blocks");
  fuzzCheck(DataCipher::decrypt(sealed, phrase) == bytes, "enciphered data comes back");
  return 0;
}
