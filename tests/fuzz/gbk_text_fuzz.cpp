// The GBK helpers over any bytes: searches land on whole characters only, the path pieces put
// back together give the path, the conversions at the system boundary come back unchanged, and
// the folding helpers keep their lengths and settle after one pass.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/text/gbk_text.h"
#include "fuzz/fuzz_check.h"

namespace {

// True when pos starts a character, walking whole characters from the start.
bool startsCharacter(const std::string& text, std::size_t pos) {
  for (std::size_t i = 0; i < text.size(); i += gbk::charLength(text, i)) {
    if (i == pos) return true;
    if (i > pos) return false;
  }
  return false;
}

bool endsInHalfACharacter(const std::string& text) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < text.size(); i += gbk::charLength(text, i)) last = i;
  return !text.empty() && gbk::isLeadByte(static_cast<unsigned char>(text[last])) && last + 1 == text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::size_t slash = gbk::lastBackslash(text);
  if (slash != gbk::npos) {
    fuzzCheck(text[slash] == '\\' && startsCharacter(text, slash), "the last backslash is a whole character");
    fuzzCheck(gbk::folderOf(text) + "\\" + gbk::fileNameOf(text) == text, "folder, backslash and name give the path");
    fuzzCheck(gbk::lastBackslash(gbk::fileNameOf(text)) == gbk::npos, "a name holds no backslash");
  } else {
    fuzzCheck(gbk::fileNameOf(text) == text && gbk::folderOf(text).empty(), "without a backslash the name is all");
  }
  const std::size_t first = gbk::firstCharPos(text, '.');
  fuzzCheck(first == gbk::npos || (text[first] == '.' && startsCharacter(text, first)), "the first dot is a whole character");

  // A text that ends in half a character is no GBK and comes from nowhere in the program: the
  // backslash appended to it would be read as that character's second byte.
  if (!endsInHalfACharacter(text)) {
    const std::string withSlash = gbk::withTrailingBackslash(text);
    fuzzCheck(gbk::lastBackslash(withSlash) + 1 == withSlash.size(), "a trailing backslash stands last");
    fuzzCheck(gbk::withTrailingBackslash(withSlash) == withSlash, "a second trailing backslash is not added");
  }

  const std::string swapped = gbk::replaceChar(text, '\\', '/');
  fuzzCheck(swapped.size() == text.size() && gbk::lastBackslash(swapped) == gbk::npos, "every separator is replaced");
  if (gbk::lastCharPos(text, '/') == gbk::npos) {
    fuzzCheck(gbk::replaceChar(swapped, '/', '\\') == text, "separators swap back, trail bytes untouched");
  }

  const std::string lower = gbk::asciiLower(text);
  fuzzCheck(lower.size() == text.size() && gbk::asciiLower(lower) == lower, "lower case keeps the length and settles");
  const std::string folded = gbk::foldFullWidth(text);
  fuzzCheck(folded.size() <= text.size() && gbk::foldFullWidth(folded) == folded, "full-width folding shrinks and settles");
  (void)gbk::textToNumber(text);

  // Paths cross to the system as UTF-8 and back: a path that crosses must come back the same,
  // or the program would open another file than it named.
  std::string utf8, back;
  if (gbk::gbkToUtf8(text, utf8)) {
    fuzzCheck(gbk::utf8ToGbk(utf8, back) && back == text, "GBK to UTF-8 and back is the same text");
    std::string message;
    fuzzCheck(gbk::messageToUtf8(text, message) && message == utf8, "a GBK message shows as its UTF-8");
  }
  if (gbk::utf8ToGbk(text, back)) {
    std::string again;
    fuzzCheck(gbk::gbkToUtf8(back, again) && again == text, "UTF-8 to GBK and back is the same text");
  }
  return 0;
}
