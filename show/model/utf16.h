// UTF-8 from XML to the UTF-16 the display list holds.
#pragma once

#include <string>
#include <string_view>

namespace show {

// Bytes that are no UTF-8 become U+FFFD each.
std::u16string utf16Of(std::string_view utf8);

}  // namespace show
