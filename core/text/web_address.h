// Which addresses may be loaded or handed to the shell: web addresses only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace web {

// The address as it may be loaded or handed to the shell: an http or https address as it is, a
// host (with an optional port) and path without a scheme with "http://" before it. Anything else,
// such as a file: or javascript: address, a local path or a program, gives nothing; so does an
// address holding a control character or a double quote, which no web address holds unescaped
// and which could end the quoted argument of a browser's command line.
std::optional<std::string> webAddress(std::string_view address);

}  // namespace web
