// What the online pages share: the network, the site, and the loads and checks under way.
#pragma once

#include <memory>
#include <string>

#include "online/generation.h"
#include "online/network.h"
#include "online/site_addresses.h"
#include "online/workers.h"

struct OnlineState {
  OnlineState();

  // The system's network in the program, a scripted one in tests.
  std::shared_ptr<online::Network> network = std::make_shared<online::NoNetwork>();
  // The site's host (see site.h) and the maker's donation page; empty for none.
  std::string siteHost;
  std::string donationAddress;
  // A newer load or check supersedes the one still under way: its results are dropped.
  online::Generation adsPageLoads;
  online::Generation packPageLoads;
  online::Generation updateChecks;
  online::Workers workers;

  // With no site nothing is sent anywhere and the links to the site are hidden.
  bool hasSite() const { return !siteHost.empty(); }
  // The site's addresses; all empty without a site.
  online::SiteAddresses addresses() const;
  // Closes the network, which ends every waiting request, and joins the workers; for the exit.
  void stop();
};
