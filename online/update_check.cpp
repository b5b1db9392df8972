// The version file's judgement and the texts of its outcomes.
#include "online/update_check.h"

#include <algorithm>

#include "online/ad_list.h"
#include "online/site_addresses.h"
#include "online/web_address.h"

namespace online {

UpdateCheckResult judgeVersionFile(const ByteSet& body) {
  if (body.empty()) return {UpdateOutcome::kNoBody, std::nullopt};
  // The blank is looked for in the whole body, also after a zero byte.
  if (std::find(body.begin(), body.end(), std::uint8_t{' '}) == body.end()) {
    return {UpdateOutcome::kNoBlank, std::nullopt};
  }
  std::vector<std::string> words = splitAtBlanks(bodyText(body));
  // A body that starts with a zero byte has no word 1, which is not the own version either.
  bool latest = !words.empty() && words.front() == kOwnVersion;
  return {latest ? UpdateOutcome::kLatest : UpdateOutcome::kOtherVersion, std::move(words)};
}

UpdateCheckResult checkForUpdate(Network& network, std::string_view siteHost) {
  if (siteHost.empty()) return {UpdateOutcome::kNoBody, std::nullopt};
  return judgeVersionFile(readUrl(network, siteAddresses(siteHost).versionFile));
}

std::string_view updateStatusText(UpdateOutcome outcome) {
  switch (outcome) {
    case UpdateOutcome::kLatest:
      return update_text::kLatest;
    case UpdateOutcome::kOtherVersion:
      return update_text::kOtherVersion;
    case UpdateOutcome::kNoBody:
    case UpdateOutcome::kNoBlank:
      break;
  }
  return update_text::kFailed;
}

std::optional<std::string> updateAddress(const std::vector<std::string>& updateInfo) {
  if (updateInfo.size() < 2) return std::nullopt;
  return webAddress(updateInfo[1]);
}

}  // namespace online
