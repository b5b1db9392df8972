// The sealed input files (the player stub, the playback modules) deciphered piece by piece into
// files of their own, so that a module of any size costs a piece's worth of memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base/failure.h"
#include "core/cipher/data_cipher.h"
#include "core/os/byte_source.h"

class SealedInput {
 public:
  // Bytes deciphered and written at a time.
  static constexpr std::size_t kPieceSize = 1 << 20;

  SealedInput() : decipher_(kFixedPassPhrase) {}

  // Opens the sealed file and checks its length field, so that a missing, unreadable or damaged
  // file fails here, before anything is written.
  Status open(const std::string& path);
  std::uint64_t dataSize() const { return dataSize_; }
  const std::string& path() const { return source_.path(); }

  // Writes the deciphered data to outputPath (created anew). keepGoing is asked between pieces; a
  // false ends the writing with a failure. sourceFailed tells a failure of the sealed file (read
  // errors, a file that changed) from one of the output.
  Status decipherInto(const std::string& outputPath, const std::function<bool()>& keepGoing,
                      bool& sourceFailed) const;

 private:
  FileByteSource source_;
  ContainerDecipher decipher_;
  std::uint64_t dataSize_ = 0;
};
