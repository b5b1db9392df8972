// The build's sealing step: enciphers a whole file under the fixed pass phrase, on the build machine.
#include <cstdio>

#include "core/cipher/data_cipher.h"

// Reads IN whole, enciphers it under the fixed pass phrase and writes the result to OUT; it
// returns 2 for a wrong argument count and 1 for any open, read, sealing or write failure.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: host-seal IN OUT\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in) {
    std::perror(argv[1]);
    return 1;
  }
  ByteSet data;
  unsigned char buffer[65536];
  // A zero return from fread ends the loop on both end of file and error; ferror then tells them
  // apart.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) data.insert(data.end(), buffer, buffer + n);
  const bool readOk = !std::ferror(in);
  std::fclose(in);
  ByteSet sealed = DataCipher::encrypt(data, kFixedPassPhrase);
  if (!readOk || sealed.empty()) {
    std::fprintf(stderr, "host-seal: cannot seal %s\n", argv[1]);
    return 1;
  }
  std::FILE* out = std::fopen(argv[2], "wb");
  // The result of fclose is checked as well, because buffered bytes can fail to reach the file
  // only when it is closed.
  if (!out || std::fwrite(sealed.data(), 1, sealed.size(), out) != sealed.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "host-seal: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
