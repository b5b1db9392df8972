// The site's addresses from its host.
#include <gtest/gtest.h>

#include "online/site_addresses.h"

namespace {

TEST(SiteAddresses, FromAHostWithAPort) {
  online::SiteAddresses a = online::siteAddresses("127.0.0.1:8000");
  EXPECT_EQ(a.adList, "http://127.0.0.1:8000/guanggao/list.htm");
  EXPECT_EQ(a.versionFile, "http://127.0.0.1:8000/upgrade/kesno.htm");
  EXPECT_EQ(a.startCounter, "127.0.0.1:8000/tongji/gongji.htm");
  EXPECT_EQ(a.secondStartCounter, "127.0.0.1:8000/tongji/kesno17.htm");
  EXPECT_EQ(a.packCounter, "127.0.0.1:8000/tongji/kesnojs.htm");
  EXPECT_EQ(a.forum, "127.0.0.1:8000/bbs");
  EXPECT_EQ(a.root, "127.0.0.1:8000");
  EXPECT_EQ(a.updateLink, "127.0.0.1:8000/kesno");
  EXPECT_EQ(a.forumShown, "http://127.0.0.1:8000/bbs");
  EXPECT_EQ(a.rootShown, "http://127.0.0.1:8000");
}

TEST(SiteAddresses, NoHostNoAddresses) {
  online::SiteAddresses a = online::siteAddresses("");
  for (const std::string* address : {&a.adList, &a.versionFile, &a.startCounter, &a.secondStartCounter, &a.packCounter,
                                     &a.forum, &a.root, &a.updateLink, &a.forumShown, &a.rootShown}) {
    EXPECT_EQ(*address, "");
  }
}

}  // namespace
