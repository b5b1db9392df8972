// Choosing the advertisement of each page against the scripted network: the failure tables of
// both pages, the request, the seed, and no request at all without a site.
#include <gtest/gtest.h>

#include <set>

#include "online/ad_choice.h"
#include "online/scripted_network.h"

namespace {

using online::AdPage;
using online::AdPageChange;

// The host every site address is built from; kListUrl is the only request a case with the network
// online may send.
constexpr std::string_view kHost = "127.0.0.1:8000";
const std::string kListUrl = "http://127.0.0.1:8000/guanggao/list.htm";

// A constant tick for cases whose list has at most one usable entry, where the seed cannot change
// the result.
std::uint32_t fixedTick() { return 42; }

const AdPageChange kNotConnected{"未连接网络", std::nullopt};
const AdPageChange kNoAdvertisement{"暂无广告", std::nullopt};
// Neither a title nor an address: the page keeps whatever it already shows.
const AdPageChange kUnchanged{};

// A change that loads an address and sets no title.
AdPageChange showing(std::string address) { return AdPageChange{std::nullopt, std::move(address)}; }

TEST(AdChoice, WhatEachPageShows) {
  struct Case {
    const char* name;
    bool online;
    std::optional<ByteSet> body;  // nullopt: the read fails
    AdPageChange adsPage;
    AdPageChange packPage;
  };
  const Case cases[] = {
      {"one address", true, bytesOf("http://127.0.0.1:8000/ad1.htm"), showing("http://127.0.0.1:8000/ad1.htm"),
       showing("http://127.0.0.1:8000/ad1.htm")},
      {"host and path", true, bytesOf("127.0.0.1:8000/ad1.htm"), showing("http://127.0.0.1:8000/ad1.htm"),
       showing("http://127.0.0.1:8000/ad1.htm")},
      {"offline", false, bytesOf("http://127.0.0.1:8000/ad1.htm"), kNotConnected, kNotConnected},
      {"failed read", true, std::nullopt, kNotConnected, kUnchanged},
      {"empty body", true, ByteSet{}, kNotConnected, kUnchanged},
      // The site answered with a list that names no web address: the ads page says so.
      {"error page without a blank", true, bytesOf("<html>oops</html>"), kNoAdvertisement, kUnchanged},
      {"zero byte first", true, ByteSet{0, 'a', ' ', 'b'}, kNoAdvertisement, kUnchanged},
      {"a local program", true, bytesOf("C:\\Windows\\system32\\calc.exe"), kNoAdvertisement, kUnchanged},
      {"a file address", true, bytesOf("file:///C:/secret.htm"), kNoAdvertisement, kUnchanged},
      {"two lines, no blank", true, bytesOf("http://a.test/1\r\nhttp://b.test/2"), kNoAdvertisement, kUnchanged},
      {"every entry refused", true, bytesOf("file:///C:/a.htm  javascript:alert(1) C:\\b.exe "), kNoAdvertisement,
       kUnchanged},
      {"one usable entry among refused ones", true, bytesOf("file:///C:/a.htm  http://a.test/1 C:\\b.exe"),
       showing("http://a.test/1"), showing("http://a.test/1")},
  };
  // Each case runs once for each page on a fresh ScriptedNetwork, so queued bodies and counts
  // cannot carry over between runs.
  for (AdPage page : {AdPage::kAdsPage, AdPage::kPackProgressPage}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (page == AdPage::kAdsPage ? " on the ads page" : " on the pack page"));
      online::ScriptedNetwork network;
      network.setOnline(c.online);
      if (c.body) network.queueBody(*c.body);
      else network.queueFailure(Failure{"the request failed", kListUrl, 12029});
      AdPageChange change = online::chooseAdvertisement(network, kHost, page, fixedTick);
      EXPECT_EQ(change, page == AdPage::kAdsPage ? c.adsPage : c.packPage)
          << "title " << change.title.value_or("-") << ", address " << change.address.value_or("-");
      // The online question is asked exactly once, even when the answer is offline.
      EXPECT_EQ(network.onlineQuestions(), 1);
      // Offline, the list is not asked for.
      EXPECT_EQ(network.requests(), c.online ? std::vector<std::string>{kListUrl} : std::vector<std::string>{});
    }
  }
}

// Thirty consecutive ticks over a three-entry list must reach all three entries, and the tick
// source is read exactly once per choice.
TEST(AdChoice, TheTickCountSeedsTheChoice) {
  const ByteSet list = bytesOf("http://a.test/1 http://b.test/2 http://c.test/3");
  std::set<std::string> shown;
  for (std::uint32_t tick = 1000; tick < 1030; ++tick) {
    online::ScriptedNetwork network;
    network.queueBody(list);
    int asked = 0;
    AdPageChange change = online::chooseAdvertisement(network, kHost, AdPage::kAdsPage, [&] {
      ++asked;
      return tick;
    });
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(change.address);
    shown.insert(*change.address);
  }
  EXPECT_EQ(shown, (std::set<std::string>{"http://a.test/1", "http://b.test/2", "http://c.test/3"}));
}

// The list holds two refused entries and an empty entry from the double blank. Over forty ticks,
// every result must still be one of the two web addresses with no title, and both must appear.
TEST(AdChoice, RefusedEntriesNeverStandInForAUsableOne) {
  const ByteSet list = bytesOf("file:///C:/a.htm http://a.test/1  javascript:x http://b.test/2");
  std::set<std::string> shown;
  for (std::uint32_t tick = 5000; tick < 5040; ++tick) {
    online::ScriptedNetwork network;
    network.queueBody(list);
    AdPageChange change = online::chooseAdvertisement(network, kHost, AdPage::kAdsPage, [tick] { return tick; });
    ASSERT_TRUE(change.address) << "tick " << tick << ": title " << change.title.value_or("-");
    EXPECT_FALSE(change.title);
    shown.insert(*change.address);
  }
  EXPECT_EQ(shown, (std::set<std::string>{"http://a.test/1", "http://b.test/2"}));
}

// An empty host gives not connected on both pages, without asking whether the machine is online
// and without any request.
TEST(AdChoice, WithoutASiteNothingIsAskedOrSent) {
  for (AdPage page : {AdPage::kAdsPage, AdPage::kPackProgressPage}) {
    online::ScriptedNetwork network;
    network.queueBody(bytesOf("http://a.test/1"));
    EXPECT_EQ(online::chooseAdvertisement(network, "", page, fixedTick), kNotConnected);
    EXPECT_TRUE(network.requests().empty());
    EXPECT_EQ(network.onlineQuestions(), 0);
  }
}

}  // namespace
