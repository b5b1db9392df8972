// Sealed input files, deciphered in pieces.
#include "core/pack/sealed_input.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/os/archive_fs.h"
#include "core/os/os.h"

namespace {

constexpr std::uint64_t kLengthFieldSize = 4;
// The largest container: the length field, the most data its signed 32-bit length allows, fill.
constexpr std::uint64_t kLargestContainer = 4 + 0x7FFFFFFFull + 5;

}  // namespace

Status SealedInput::open(const std::string& path) {
  dataSize_ = 0;
  if (Status opened = source_.open(path); !opened) return opened;
  if (source_.size() > kLargestContainer) {
    return Failure{"the file is too large to be a sealed file (" + os::sizeText(source_.size()) + "; at most " +
                       os::sizeText(kLargestContainer) + ")",
                   path, 0};
  }
  std::uint8_t first[8];
  if (source_.size() < sizeof first || !source_.readAt(0, first, sizeof first)) {
    return Failure{"not a valid sealed file", path, 0};
  }
  const std::int64_t n = decipher_.dataLength(first, source_.size());
  if (n < 0) return Failure{"not a valid sealed file", path, 0};
  dataSize_ = static_cast<std::uint64_t>(n);
  return Status();
}

Status SealedInput::decipherInto(const std::string& outputPath, const std::function<bool()>& keepGoing,
                                 bool& sourceFailed) const {
  sourceFailed = false;
  archive_fs::OutputFile output;
  if (Status created = output.create(outputPath); !created) return created;
  std::vector<std::uint8_t> piece(kPieceSize);
  const std::uint64_t end = kLengthFieldSize + dataSize_;  // the fill after the data is not written
  for (std::uint64_t at = 0; at < end; at += kPieceSize) {
    if (!keepGoing()) return Failure{"the deciphering was stopped", outputPath, 0};
    // Whole blocks up to the data's end; the source holds them, as its size was checked on opening.
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceSize, (end - at + 7) / 8 * 8));
    if (Status read = source_.readAt(at, piece.data(), count); !read) {
      sourceFailed = true;
      return read;
    }
    decipher_.decipher(piece.data(), count);
    if (at == 0 && readLe32(piece.data()) != dataSize_) {
      sourceFailed = true;
      return Failure{"the file changed while it was read", source_.path(), 0};
    }
    const std::size_t from = at == 0 ? kLengthFieldSize : 0;
    const std::size_t to = static_cast<std::size_t>(std::min<std::uint64_t>(count, end - at));
    if (Status written = output.write(piece.data() + from, to - from); !written) return written;
  }
  return output.close();
}
