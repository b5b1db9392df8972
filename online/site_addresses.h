// The addresses of the vendor's site, made from its host name (which may carry a port).
#pragma once

#include <string>
#include <string_view>

namespace online {

// Every address is empty when there is no host: the program then has no site to talk to.
struct SiteAddresses {
  std::string adList;        // the advertisement list, http
  std::string versionFile;   // the version file, http
  // Counter pages and link targets are stored without a scheme; the browser box and the shell
  // take them as http addresses.
  std::string startCounter;        // counted once per program start
  std::string secondStartCounter;  // a second page counted per start
  std::string packCounter;         // counted once per pack run
  std::string forum;
  std::string root;        // the host alone
  std::string updateLink;  // the update link's own address
  // Addresses as the link captions write them out, and the about page's link.
  std::string forumShown;
  std::string rootShown;
};

SiteAddresses siteAddresses(std::string_view host);

}  // namespace online
