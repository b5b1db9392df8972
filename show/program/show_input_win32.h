// Keys as the show reads them.
#pragma once

#include <windows.h>

#include <optional>

#include "show/slideshow/slide_show.h"

namespace show::program {

struct KeyPress {
  ShowKey key = ShowKey::kOther;
  int digit = 0;
};

// The show's key for a virtual key; nothing for keys that only modify others (Shift, Ctrl, Alt),
// so that they do not cut a typed slide number short.
std::optional<KeyPress> showKeyOf(WPARAM virtualKey);

}  // namespace show::program
