// The parts of the network seam every implementation shares, and the scripted twin itself.
#include <gtest/gtest.h>

#include "online/scripted_network.h"

namespace {

// An unknown or zero length (-1, 0) reads in chunks of 10240. Otherwise a chunk is the length plus
// one, capped at 102400: 100 gives 101, 102399 gives 102400, and 5000000 gives 102400.
TEST(Network, ChunksFollowTheAnnouncedLength) {
  const std::pair<std::int64_t, std::size_t> cases[] = {
      {-1, 10240},     {0, 10240},          {1, 2},          {100, 101},
      {102398, 102399}, {102399, 102400}, {102400, 102400}, {5000000, 102400},
  };
  for (auto [length, chunk] : cases) EXPECT_EQ(online::readChunkSize(length), chunk) << "length " << length;
}

// Queued results are used in request order: the body, then the queued failure, then a failure
// because nothing is left. Both failures come back as empty bytes, and every address is recorded.
TEST(Network, ReadUrlIsTheBodyOrNothing) {
  online::ScriptedNetwork network;
  network.queueBody(bytesOf("list"));
  network.queueFailure(Failure{"the request failed", "", 12002});
  EXPECT_EQ(textOf(online::readUrl(network, "http://a.test/1")), "list");
  EXPECT_TRUE(online::readUrl(network, "http://a.test/2").empty());
  // Nothing queued: a failed read.
  EXPECT_TRUE(online::readUrl(network, "http://a.test/3").empty());
  EXPECT_EQ(network.requests(), (std::vector<std::string>{"http://a.test/1", "http://a.test/2", "http://a.test/3"}));
}

TEST(Network, TheScriptedTwinRefusesEverythingOnceClosed) {
  online::ScriptedNetwork network;
  network.queueBody(bytesOf("list"));
  // Closing happens with a body still queued, so the refusal comes from the closed state and not
  // from an empty queue.
  network.close();
  Outcome<ByteSet> got = network.fetch("http://a.test/1");
  ASSERT_FALSE(got);
  EXPECT_EQ(got.failure().what, "the network is closed");
}

}  // namespace
