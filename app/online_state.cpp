// The online pages' shared state.
#include "app/online_state.h"

#include "app/site.h"

// The :: prefix reaches site.h's free functions past the members of the same name.
OnlineState::OnlineState() : siteHost(::siteHost()), donationAddress(::donationAddress()) {}

online::SiteAddresses OnlineState::addresses() const {
  return hasSite() ? online::siteAddresses(siteHost) : online::SiteAddresses{};
}

void OnlineState::stop() {
  // Closed first so waiting requests end and the join returns.
  network->close();
  workers.stopAndJoin();
}
