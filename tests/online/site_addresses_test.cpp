// The site's addresses from its host.
#include <gtest/gtest.h>

#include "online/site_addresses.h"

namespace {

TEST(SiteAddresses, FromAHostWithAPort) {
  online::SiteAddresses a = online::siteAddresses("127.0.0.1:8000");
  EXPECT_EQ(a.adList, "http://127.0.0.1:8000/guanggao/list.htm");
  EXPECT_EQ(a.versionFile, "http://127.0.0.1:8000/upgrade/kesno.htm");
  EXPECT_EQ(a.startCounter, "http://127.0.0.1:8000/tongji/gongji.htm");
  EXPECT_EQ(a.secondStartCounter, "http://127.0.0.1:8000/tongji/kesno17.htm");
  EXPECT_EQ(a.packCounter, "http://127.0.0.1:8000/tongji/kesnojs.htm");
  EXPECT_EQ(a.forum, "http://127.0.0.1:8000/bbs");
  EXPECT_EQ(a.root, "http://127.0.0.1:8000");
  EXPECT_EQ(a.updateLink, "http://127.0.0.1:8000/kesno");
}

TEST(SiteAddresses, NoHostNoAddresses) {
  online::SiteAddresses a = online::siteAddresses("");
  for (const std::string* address : {&a.adList, &a.versionFile, &a.startCounter, &a.secondStartCounter, &a.packCounter,
                                     &a.forum, &a.root, &a.updateLink}) {
    EXPECT_EQ(*address, "");
  }
}

}  // namespace
