// The update check: the version file the site serves, judged against the program's own version.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/byte_set.h"
#include "online/network.h"

namespace update_text {
inline constexpr std::string_view kChecking = "正在检查更新中...请稍后...";
inline constexpr std::string_view kFailed = "检查更新失败，请稍候重试";
inline constexpr std::string_view kLatest = "已经是最新版本，无需更新";
inline constexpr std::string_view kOtherVersion = "当前不是最新版本，更新请点击下方的更新按钮";
}  // namespace update_text

namespace online {

inline constexpr std::string_view kOwnVersion = "1.7";

enum class UpdateOutcome {
  kNoBody,        // nothing could be read (or there is no site)
  kNoBlank,       // the body holds no blank: not a version file
  kLatest,        // word 1 is the program's own version
  kOtherVersion,  // word 1 is anything else, older and newer alike
};

struct UpdateCheckResult {
  UpdateOutcome outcome = UpdateOutcome::kNoBody;
  // The words of a version file that passed the blank test; they replace updateInfo.
  std::optional<std::vector<std::string>> words;
};

// A version file's body: it must hold a blank byte; its text (up to a zero byte) split at blanks
// gives the version (word 1) and the update address (word 2).
UpdateCheckResult judgeVersionFile(const ByteSet& body);

// Reads the version file from the site's host and judges it; no host means no site, and nothing
// is sent.
UpdateCheckResult checkForUpdate(Network& network, std::string_view siteHost);

// The status line after a check.
std::string_view updateStatusText(UpdateOutcome outcome);
// Whether the update link shows after a check.
inline bool showsUpdateLink(UpdateOutcome outcome) { return outcome == UpdateOutcome::kOtherVersion; }

// What the update link opens of the last version file: word 2, when it is a web address.
std::optional<std::string> updateAddress(const std::vector<std::string>& updateInfo);

}  // namespace online
