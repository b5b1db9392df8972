// The addresses of the vendor's site, made from its host name (which may carry a port).
#pragma once

#include <string>
#include <string_view>

namespace online {

// Every address is a whole http address, so that neither the shell nor a browser box has to guess
// the scheme of a bare host and path; all are empty when there is no host, and the program then
// has no site to talk to.
struct SiteAddresses {
  std::string adList;              // the advertisement list
  std::string versionFile;         // the version file
  std::string startCounter;        // counted once per program start
  std::string secondStartCounter;  // a second page counted per start
  std::string packCounter;         // counted once per pack run
  std::string forum;
  std::string root;
  std::string updateLink;  // the update link's own address
};

SiteAddresses siteAddresses(std::string_view host);

}  // namespace online
