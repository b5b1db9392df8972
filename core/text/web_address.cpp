// The web-address filter.
#include "core/text/web_address.h"

#include "core/text/gbk_text.h"

namespace web {
namespace {

bool startsWithScheme(std::string_view address, std::string_view scheme) {
  return address.size() > scheme.size() && gbk::asciiLower(address.substr(0, scheme.size())) == scheme;
}

bool isHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "host", "host:port", each optionally followed by a path, query or fragment.
bool isHostAndPath(std::string_view address) {
  // "example.org:8080/a" passes. "javascript:alert(1)" fails because no digits follow the ":".
  std::size_t i = 0;
  while (i < address.size() && isHostChar(address[i])) ++i;
  std::string_view host = address.substr(0, i);
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  if (i < address.size() && address[i] == ':') {
    std::size_t portStart = ++i;
    while (i < address.size() && isDigit(address[i])) ++i;
    // A port needs 1 to 5 digits; its value is not checked.
    if (i == portStart || i - portStart > 5) return false;
  }
  return i == address.size() || address[i] == '/' || address[i] == '?' || address[i] == '#';
}

bool holdsUnsafeByte(std::string_view address) {
  for (char c : address) {
    auto b = static_cast<unsigned char>(c);
    // Control bytes, DEL and the double quote are refused; bytes from 0x80 up pass.
    if (b < 0x20 || b == 0x7F || c == '"') return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> webAddress(std::string_view address) {
  // Checked before the scheme test, so addresses that carry a scheme are filtered too.
  if (holdsUnsafeByte(address)) return std::nullopt;
  if (startsWithScheme(address, "http://") || startsWithScheme(address, "https://")) return std::string(address);
  if (isHostAndPath(address)) return "http://" + std::string(address);
  return std::nullopt;
}

}  // namespace web
