// The network through WinINet, against local servers that run_network_test.sh starts: the request
// it sends, bodies with and without a length, bounds, time-out, closing, and https refusing a
// certificate nobody vouches for.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/os/os.h"
#include "core/text/gbk_text.h"
#include "online/wininet_network.h"

namespace {

// WinINet's error codes (wininet.h), named here so that failures print what they mean.
constexpr int kErrorTimeout = 12002;
// Wine reports the end of a receive time-out as an aborted connection.
constexpr int kErrorConnectionAborted = 12030;
constexpr int kErrorCannotConnect = 12029;
// Certificate refusals: invalid authority, general certificate errors, bad common name or date.
constexpr int kCertificateErrors[] = {12045, 12055, 12057, 12037, 12038};

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Bytes the server's /size/N paths send: a position-dependent pattern.
ByteSet pattern(std::size_t size) {
  ByteSet out(size);
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(i % 251);
  return out;
}

class WinInetNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    http_ = environment("TERVALO_TEST_HTTP");
    https_ = environment("TERVALO_TEST_HTTPS");
    if (http_.empty() || https_.empty()) GTEST_SKIP() << "needs the local servers of tests/online/run_network_test.sh";
    network_ = online::makeWinInetNetwork();
  }

  std::string http(std::string_view path) const { return "http://" + http_ + std::string(path); }

  std::string http_, https_;
  std::unique_ptr<online::Network> network_;
};

TEST_F(WinInetNetwork, SendsOneHttp10GetWithTheUserAgentAndNoCache) {
  Outcome<ByteSet> echo = network_->fetch(http("/echo"));
  ASSERT_TRUE(echo) << echo.failure().what << " " << echo.failure().systemError;
  std::string request = textOf(*echo);
  EXPECT_EQ(request.rfind("GET /echo HTTP/1.0\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n"), std::string::npos)
      << request;
  EXPECT_NE(request.find("Accept: */*\r\n"), std::string::npos) << request;
  EXPECT_NE(gbk::asciiLower(request).find("no-cache"), std::string::npos) << request;
}

TEST_F(WinInetNetwork, BodiesWithAndWithoutTheirLength) {
  struct Case {
    std::string path;
    bool read;
    ByteSet body;  // when read
  };
  const Case cases[] = {
      {"/length/present", true, bytesOf("a body of known length")},
      {"/length/absent", true, bytesOf("a body that ends with the connection")},
      // The connection ends after 40 of 100 announced bytes: only part of the body arrived.
      {"/length/more-than-sent", false, {}},
      // HTTP's body is the announced length; what follows is not part of it.
      {"/length/less-than-sent", true, bytesOf("0123456789")},
      // The status is not looked at: an error page is a body.
      {"/status/404", true, bytesOf("<html><title>not here</title>an error page</html>")},
      {"/size/1048576", true, pattern(1048576)},
      {"/size-unannounced/1048576", true, pattern(1048576)},
      {"/size/1048577", false, {}},
      {"/size/2097152", false, {}},
      {"/size-unannounced/2097152", false, {}},
      {"/size/0", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Outcome<ByteSet> got = network_->fetch(http(c.path));
    ASSERT_EQ(static_cast<bool>(got), c.read) << (got ? "" : got.failure().what);
    if (c.read) {
      EXPECT_EQ(got->size(), c.body.size());
      EXPECT_TRUE(*got == c.body);
    }
    // readUrl is the body, or the empty byte set for a failed read.
    EXPECT_TRUE(online::readUrl(*network_, http(c.path)) == (c.read ? c.body : ByteSet{}));
  }
}

TEST_F(WinInetNetwork, ReadsTheSitesFilesAsTheyAreServed) {
  std::string file = environment("TERVALO_TEST_SITE") + "/guanggao/list.htm";
  std::string path;
  ASSERT_TRUE(os::internalPath("Z:" + file, path));
  Outcome<ByteSet> stored = os::readWholeFile(path, 1 << 20);
  ASSERT_TRUE(stored) << path;
  std::string expected = textOf(*stored);
  // The test server writes its own host into the list.
  for (std::size_t at; (at = expected.find("{{host}}")) != std::string::npos;) expected.replace(at, 8, http_);
  EXPECT_EQ(textOf(online::readUrl(*network_, http("/guanggao/list.htm"))), expected);
}

TEST_F(WinInetNetwork, AServerThatNeverAnswersTimesOut) {
  auto start = std::chrono::steady_clock::now();
  Outcome<ByteSet> got = network_->fetch(http("/silent"));
  auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(got);
  int code = got.failure().systemError;
  EXPECT_TRUE(code == kErrorTimeout || code == kErrorConnectionAborted) << code << ": " << got.failure().what;
  // It was the time-out that ended it, not some other refusal.
  EXPECT_GE(waited, std::chrono::seconds(10));
}

TEST_F(WinInetNetwork, ClosingEndsAWaitingRequestAndRefusesNewOnes) {
  using Clock = std::chrono::steady_clock;
  Outcome<ByteSet> got = Failure{"not run", "", 0};
  Clock::time_point ended;
  std::thread waiting([&] {
    got = network_->fetch(http("/silent"));
    ended = Clock::now();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  Clock::time_point closed = Clock::now();
  network_->close();
  waiting.join();
  EXPECT_FALSE(got);
  // Ended by the close, well before the 15-second time-out would have ended it.
  EXPECT_LT(ended - closed, std::chrono::seconds(5));
  Outcome<ByteSet> after = network_->fetch(http("/length/present"));
  ASSERT_FALSE(after);
  EXPECT_EQ(after.failure().what, "the network is closed");
}

TEST_F(WinInetNetwork, HttpsRefusesACertificateNobodyVouchesFor) {
  Outcome<ByteSet> got = network_->fetch("https://" + https_ + "/length/present");
  ASSERT_FALSE(got);
  int code = got.failure().systemError;
  EXPECT_NE(std::find(std::begin(kCertificateErrors), std::end(kCertificateErrors), code), std::end(kCertificateErrors))
      << "refused with " << code << ": " << got.failure().what;
}

TEST_F(WinInetNetwork, OnlyHttpAndHttpsAddressesAreRequested) {
  for (const char* url : {"file:///C:/windows/win.ini", "ftp://127.0.0.1/x", "C:\\windows\\win.ini", ""}) {
    SCOPED_TRACE(url);
    Outcome<ByteSet> got = network_->fetch(url);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.failure().what, "not an http or https address");
  }
}

TEST_F(WinInetNetwork, APortNobodyListensOnFails) {
  Outcome<ByteSet> got = network_->fetch("http://127.0.0.1:1/");
  ASSERT_FALSE(got);
  EXPECT_EQ(got.failure().systemError, kErrorCannotConnect) << got.failure().what;
}

// Run with the environment's proxy (which Wine takes as the system's setting) pointing at the test
// server, for a host that exists nowhere else.
TEST_F(WinInetNetwork, GoesThroughTheSystemsProxy) {
  if (environment("TERVALO_TEST_PROXY").empty()) GTEST_SKIP() << "run by run_network_test.sh with a proxy set";
  Outcome<ByteSet> got = network_->fetch("http://site.invalid/length/present");
  ASSERT_TRUE(got) << got.failure().what << " " << got.failure().systemError;
  EXPECT_EQ(textOf(*got), "a body of known length");
}

TEST_F(WinInetNetwork, ReportsAConnectionUnderWine) {
  // Wine's internet client always reports a network-adapter connection.
  EXPECT_TRUE(network_->isOnline());
}

}  // namespace
