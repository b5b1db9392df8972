// GBK characters whose trail byte is a backslash byte: 乗 (81 5C) and 誠 (D5 5C). Path rules that
// walk bytes instead of characters cut them in two.
#pragma once

#include <string>

inline const std::string kJou = "\x81\x5C";
inline const std::string kMakoto = "\xD5\x5C";
