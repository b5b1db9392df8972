// The parts of the network seam that every implementation shares.
#include "online/network.h"

namespace online {

namespace {
constexpr std::int64_t kLargestChunk = 102400;
constexpr std::size_t kChunkWithoutLength = 10240;
}  // namespace

ByteSet readUrl(Network& network, const std::string& url) {
  Outcome<ByteSet> body = network.fetch(url);
  if (!body) return {};
  return std::move(*body);
}

std::size_t readChunkSize(std::int64_t contentLength) {
  if (contentLength <= 0) return kChunkWithoutLength;
  if (contentLength >= kLargestChunk) return static_cast<std::size_t>(kLargestChunk);
  return static_cast<std::size_t>(contentLength + 1);
}

}  // namespace online
