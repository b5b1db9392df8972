// Entry names that stay below the folder they are extracted into, on Windows and on Linux.
#include "core/zip/entry_name.h"

#include <algorithm>
#include <string>

#include "core/text/gbk_text.h"
#include "core/zip/zip_format.h"

namespace zip {
namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Names Windows gives to devices in every folder, with or without an extension.
constexpr std::string_view kDeviceNames[] = {"con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4",
                                             "com5", "com6", "com7", "com8", "com9", "lpt1", "lpt2", "lpt3",
                                             "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};

bool isDeviceName(std::string_view part) {
  std::size_t dot = gbk::firstCharPos(part, '.');
  std::string_view stem = part.substr(0, dot);
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  std::string lower = gbk::asciiLower(stem);
  return std::find(std::begin(kDeviceNames), std::end(kDeviceNames), lower) != std::end(kDeviceNames);
}

// A part of dots and blanks alone names the folder itself or its parent once Windows has trimmed it.
std::string_view partProblem(std::string_view part, bool last) {
  if (part.empty()) return last ? std::string_view() : "an empty part (two separators together)";
  if (part == "..") return "a \"..\" part";
  if (part.find_first_not_of(". ") == std::string_view::npos) return "a part of only dots or blanks";
  if (isDeviceName(part)) return "a device name of Windows";
  return std::string_view();
}

}  // namespace

std::string_view entryNameProblem(std::string_view name) {
  if (name.empty()) return "an empty name";
  if (name.size() > kMaxNameLength) return "longer than 259 bytes";
  if (isSeparator(name[0])) return "starts with a separator";
  std::size_t partStart = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    auto b = static_cast<unsigned char>(name[i]);
    if (gbk::isLeadByte(b)) {
      if (i + 1 >= name.size() || !gbk::isTrailByte(static_cast<unsigned char>(name[i + 1]))) {
        return "not GBK text (a lead byte without its trail byte)";
      }
      ++i;  // the trail byte may be 0x5C and is no separator
      continue;
    }
    if (b < 0x20 || b == 0x7F) return "a control character";
    if (b == ':') return i == 1 && isAsciiLetter(name[0]) ? "a drive letter" : "a colon";
    if (!isSeparator(name[i])) continue;
    std::string_view problem = partProblem(name.substr(partStart, i - partStart), false);
    if (!problem.empty()) return problem;
    partStart = i + 1;
  }
  return partProblem(name.substr(partStart), true);
}

}  // namespace zip
