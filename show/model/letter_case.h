// Capital letters for runs drawn in capitals (cap="all").
#pragma once

#include <string>

namespace show {

// Capitals of the Latin, Greek and Cyrillic letters whose capital is one UTF-16 unit; every other
// unit (CJK, digits, letters without such a capital) stays as it is.
std::u16string upperCased(std::u16string text);

}  // namespace show
