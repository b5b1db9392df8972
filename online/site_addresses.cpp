// The site's paths.
#include "online/site_addresses.h"

namespace online {

SiteAddresses siteAddresses(std::string_view host) {
  SiteAddresses a;
  if (host.empty()) return a;
  std::string root = "http://" + std::string(host);
  a.adList = root + "/guanggao/list.htm";
  a.versionFile = root + "/upgrade/kesno.htm";
  a.startCounter = root + "/tongji/gongji.htm";
  a.secondStartCounter = root + "/tongji/kesno17.htm";
  a.packCounter = root + "/tongji/kesnojs.htm";
  a.forum = root + "/bbs";
  a.root = root;
  a.updateLink = root + "/kesno";
  return a;
}

}  // namespace online
