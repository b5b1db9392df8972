// The network seam: whether the computer is online, and the body behind an address. The program
// uses the system's internet client (wininet_network.h); tests use a scripted twin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/byte_set.h"
#include "core/base/failure.h"

namespace online {

// What every request says it is.
inline constexpr std::string_view kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
// Connecting, sending and each wait for data give up after this long.
inline constexpr int kTimeoutMilliseconds = 15000;
// A body longer than this is a failed read: nothing the site serves comes near it.
inline constexpr std::size_t kBodyLimit = 1024 * 1024;

class Network {
 public:
  virtual ~Network() = default;
  // True when the system reports a working internet connection of any kind.
  virtual bool isOnline() = 0;
  // The whole body behind an http or https address with a GET request; the response's status is
  // not looked at, so an error page is a body too. Fails when the body is cut short or too long.
  virtual Outcome<ByteSet> fetch(const std::string& url) = 0;
  // Ends every request that is waiting and refuses new ones; for the program's exit.
  virtual void close() = 0;
};

// A program without a network: offline, and every request fails at once.
class NoNetwork final : public Network {
 public:
  bool isOnline() override { return false; }
  Outcome<ByteSet> fetch(const std::string& url) override { return Failure{"there is no network", url, 0}; }
  void close() override {}
};

// The body, or the empty byte set when nothing could be read.
ByteSet readUrl(Network& network, const std::string& url);

// Size of the pieces a body is read in: the announced length + 1, at most 102,400 bytes, and
// 10,240 when the length is missing (-1) or not positive.
std::size_t readChunkSize(std::int64_t contentLength);

}  // namespace online
