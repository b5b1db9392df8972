// The choice of an advertisement.
#include "online/ad_choice.h"

#include <vector>

#include "online/ad_list.h"
#include "online/site_addresses.h"
#include "online/web_address.h"

namespace online {

AdPageChange chooseAdvertisement(Network& network, std::string_view siteHost, AdPage page,
                                 const std::function<std::uint32_t()>& tickCount) {
  const AdPageChange notConnected{std::string(ad_text::kNotConnected), std::nullopt};
  if (siteHost.empty() || !network.isOnline()) return notConnected;
  // Where the list cannot give an address, only the ads page says so.
  auto nothingToShow = [page](std::string_view why) {
    return page == AdPage::kAdsPage ? AdPageChange{std::string(why), std::nullopt} : AdPageChange{};
  };
  ByteSet body = readUrl(network, siteAddresses(siteHost).adList);
  if (body.empty()) return nothingToShow(ad_text::kNotConnected);
  // Entries the filter refuses are left out before the draw, so that one of them never stands in
  // for a usable advertisement.
  std::vector<std::string> usable;
  for (const std::string& entry : adEntries(bodyText(body))) {
    if (std::optional<std::string> address = webAddress(entry)) usable.push_back(std::move(*address));
  }
  if (usable.empty()) return nothingToShow(ad_text::kNoAdvertisement);
  return AdPageChange{std::nullopt, std::move(usable[drawAdEntry(usable.size(), tickCount())])};
}

}  // namespace online
