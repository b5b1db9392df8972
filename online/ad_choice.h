// Choosing the advertisement a page shows: the online test, the list, the random entry and the
// address filter, as one step that says what the page is to change.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "online/network.h"

namespace ad_text {
inline constexpr std::string_view kNotConnected = "未连接网络";
// The site answered, but its list names no address that may be shown.
inline constexpr std::string_view kNoAdvertisement = "暂无广告";
}  // namespace ad_text

namespace online {

enum class AdPage {
  kAdsPage,           // the ads category's page
  kPackProgressPage,  // the page a pack run shows
};

// What a page changes after a load: the text of its title label, its browser box's address, or
// neither (nullopt each).
struct AdPageChange {
  std::optional<std::string> title;
  std::optional<std::string> address;
  bool operator==(const AdPageChange&) const = default;
};

// Asks whether the computer is online, reads the list from the site, and picks one of its entries
// that are web addresses, with a generator seeded by tickCount() at the moment of the choice (a list
// of web addresses only is drawn from as a whole). No host means no site: nothing is asked or sent,
// and the page says it is not connected. An empty body tells the ads page it is not connected; a
// list without any web address tells it there is no advertisement. Either leaves the pack run's
// page as it is.
AdPageChange chooseAdvertisement(Network& network, std::string_view siteHost, AdPage page,
                                 const std::function<std::uint32_t()>& tickCount);

}  // namespace online
