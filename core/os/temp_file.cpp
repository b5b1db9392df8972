// Temporary files by exclusive creation.
#include "core/os/temp_file.h"

#include "core/os/os.h"
#include "core/text/gbk_text.h"

namespace os {
namespace {

// Far more names than any folder holds; the bound only keeps a broken file system from looping forever.
constexpr unsigned kMaxTempNumber = 1000000;

// Names of the new versions of files that are replaced whole.
constexpr std::string_view kBesidePrefix = "tervalo";
constexpr std::string_view kBesideSuffix = ".tmp";

}  // namespace

Outcome<std::string> createFreeTempFile(const std::string& folder, std::string_view prefix, const ByteSet& data,
                                        std::string_view suffix) {
  for (unsigned n = 0; n < kMaxTempNumber; ++n) {
    std::string candidate = folder + std::string(prefix) + std::to_string(n) + std::string(suffix);
    if (entryExists(candidate)) continue;
    Status created = writeWholeFile(candidate, data, CreateMode::kExclusive);
    if (created) return candidate;
    if (!isNameTaken(created.failure())) return created.failure();
  }
  return Failure{"no free temporary name", folder + std::string(prefix), 0};
}

Outcome<std::string> createFreeFileBeside(const std::string& target, const ByteSet& data) {
  std::string folder = gbk::folderOf(target);
  return createFreeTempFile(folder.empty() ? folder : folder + "\\", kBesidePrefix, data, kBesideSuffix);
}

}  // namespace os
