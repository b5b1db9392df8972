// The settings-block reader: any bytes it accepts are written back byte for byte, and any fields
// whose texts hold no field marker come back from their block unchanged.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/packfile/settings_block.h"
#include "fuzz/fuzz_check.h"

namespace {

// A text makes the block ambiguous when a marker could be found inside it or across its edge
// with its own marker: the marker's first and last byte are the same, so "x|\/taldrumeon\/"
// followed by the marker holds a marker one byte early. The program's texts never look so.
bool clearBefore(std::string_view text) {  // text, then its marker: the first marker is its own
  std::string joined = std::string(text) + std::string(kFieldMarker);
  return joined.find(kFieldMarker) == text.size();
}
bool clearAfter(std::string_view text) {  // the marker, then text: the last marker is its own
  std::string joined = std::string(kFieldMarker) + std::string(text);
  return joined.rfind(kFieldMarker) == 0;
}

bool sameFields(const SettingsFields& a, const SettingsFields& b) {
  return a.title == b.title && a.author == b.author && a.cipheredPassword == b.cipheredPassword &&
         a.backColor == b.backColor && a.borderColor == b.borderColor && a.textColor == b.textColor &&
         a.opacity == b.opacity && a.backPicture == b.backPicture && a.barMode == b.barMode &&
         std::equal(a.barColors, a.barColors + 3, b.barColors) && a.barBackMode == b.barBackMode &&
         std::equal(a.barBackColors, a.barBackColors + 3, b.barBackColors) && a.fileName == b.fileName &&
         a.interfaceMode == b.interfaceMode && a.useModule == b.useModule && a.startSlide == b.startSlide;
}

// The block's size: 19 markers, fourteen 4-byte values, and the six fields of free length.
std::size_t expectedSize(const SettingsFields& f) {
  return 19 * kFieldMarker.size() + 14 * 4 + f.title.size() + f.author.size() + f.cipheredPassword.size() +
         f.backPicture.size() + f.fileName.size() + f.startSlide.size();
}

void readAnyBytes(const ByteSet& block) {
  std::optional<SettingsFields> fields = parseSettingsBlock(block);
  if (!fields) return;
  ByteSet again = encodeSettingsBlock(*fields);
  fuzzCheck(again == block, "a block that is read is written back byte for byte");
  fuzzCheck(expectedSize(*fields) == block.size(), "the fields and markers add up to the block");
}

void writeThenRead(FuzzedDataProvider& in) {
  SettingsFields f;
  f.title = in.ConsumeRandomLengthString(64);
  f.author = in.ConsumeRandomLengthString(64);
  std::string password = in.ConsumeRandomLengthString(32);
  f.cipheredPassword.assign(password.begin(), password.end());
  f.backColor = in.ConsumeIntegral<std::uint32_t>();
  f.borderColor = in.ConsumeIntegral<std::uint32_t>();
  f.textColor = in.ConsumeIntegral<std::uint32_t>();
  f.opacity = in.ConsumeIntegral<std::int32_t>();
  f.barMode = in.ConsumeIntegral<std::int32_t>();
  for (Colour& c : f.barColors) c = in.ConsumeIntegral<std::uint32_t>();
  f.barBackMode = in.ConsumeIntegral<std::int32_t>();
  for (Colour& c : f.barBackColors) c = in.ConsumeIntegral<std::uint32_t>();
  f.fileName = in.ConsumeRandomLengthString(64);
  f.interfaceMode = in.ConsumeIntegral<std::int32_t>();
  f.useModule = in.ConsumeIntegral<std::int32_t>();
  f.startSlide = in.ConsumeRandomLengthString(16);
  // The picture may hold anything, markers too: the fixed fields around it anchor the split.
  std::vector<std::uint8_t> picture = in.ConsumeRemainingBytes<std::uint8_t>();
  f.backPicture.assign(picture.begin(), picture.end());
  if (!clearBefore(f.title) || !clearBefore(f.author) ||
      !clearBefore(password) || !clearAfter(f.fileName) || !clearAfter(f.startSlide)) {
    return;
  }
  ByteSet block = encodeSettingsBlock(f);
  fuzzCheck(block.size() == expectedSize(f), "a written block has its size");
  std::optional<SettingsFields> back = parseSettingsBlock(block);
  fuzzCheck(back.has_value(), "a written block is read");
  fuzzCheck(sameFields(*back, f), "a written block gives back its fields");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses: read the bytes as they are, or make fields of them and write those.
  if (data[0] & 1) {
    FuzzedDataProvider in(data + 1, size - 1);
    writeThenRead(in);
  } else {
    readAnyBytes(ByteSet(data + 1, data + size));
  }
  return 0;
}
