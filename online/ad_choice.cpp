// The choice of an advertisement.
#include "online/ad_choice.h"

#include "online/ad_list.h"
#include "online/site_addresses.h"
#include "online/web_address.h"

namespace online {

AdPageChange chooseAdvertisement(Network& network, std::string_view siteHost, AdPage page,
                                 const std::function<std::uint32_t()>& tickCount) {
  const AdPageChange notConnected{std::string(ad_text::kNotConnected), std::nullopt};
  // Where the list cannot give an address, only the ads page says so.
  const AdPageChange nothingToShow = page == AdPage::kAdsPage ? notConnected : AdPageChange{};
  if (siteHost.empty() || !network.isOnline()) return notConnected;
  ByteSet body = readUrl(network, siteAddresses(siteHost).adList);
  if (body.empty()) return nothingToShow;
  std::optional<std::string> address = webAddress(chooseAdAddress(bodyText(body), tickCount()));
  if (!address) return nothingToShow;
  return AdPageChange{std::nullopt, std::move(address)};
}

}  // namespace online
