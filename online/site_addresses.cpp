// The site's paths.
#include "online/site_addresses.h"

namespace online {

SiteAddresses siteAddresses(std::string_view hostName) {
  SiteAddresses a;
  if (hostName.empty()) return a;
  std::string host(hostName);
  std::string web = "http://" + host;
  a.adList = web + "/guanggao/list.htm";
  a.versionFile = web + "/upgrade/kesno.htm";
  a.startCounter = host + "/tongji/gongji.htm";
  a.secondStartCounter = host + "/tongji/kesno17.htm";
  a.packCounter = host + "/tongji/kesnojs.htm";
  a.forum = host + "/bbs";
  a.root = host;
  a.updateLink = host + "/kesno";
  a.forumShown = web + "/bbs";
  a.rootShown = web;
  return a;
}

}  // namespace online
