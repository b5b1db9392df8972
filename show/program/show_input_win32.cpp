// Keys as the show reads them.
#include "show/program/show_input_win32.h"

namespace show::program {

// Top-row and numeric-pad digits both give kDigit with the digit's value, so VK_NUMPAD7 and '7'
// both give 7. Lock keys and the Windows keys give nothing, like Shift, Ctrl and Alt.
std::optional<KeyPress> showKeyOf(WPARAM vk) {
  if (vk >= '0' && vk <= '9') return KeyPress{ShowKey::kDigit, static_cast<int>(vk - '0')};
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return KeyPress{ShowKey::kDigit, static_cast<int>(vk - VK_NUMPAD0)};
  switch (vk) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LSHIFT: case VK_RSHIFT: case VK_LCONTROL:
    case VK_RCONTROL: case VK_LMENU: case VK_RMENU: case VK_CAPITAL: case VK_NUMLOCK: case VK_LWIN: case VK_RWIN:
      return std::nullopt;
    case VK_SPACE: return KeyPress{ShowKey::kSpace};
    case VK_RETURN: return KeyPress{ShowKey::kEnter};
    case VK_RIGHT: return KeyPress{ShowKey::kRight};
    case VK_DOWN: return KeyPress{ShowKey::kDown};
    case VK_NEXT: return KeyPress{ShowKey::kPageDown};
    // Letter virtual-key codes are the uppercase characters whether or not Shift is held, so 'N'
    // matches n as well.
    case 'N': return KeyPress{ShowKey::kN};
    case VK_LEFT: return KeyPress{ShowKey::kLeft};
    case VK_UP: return KeyPress{ShowKey::kUp};
    case VK_PRIOR: return KeyPress{ShowKey::kPageUp};
    case 'P': return KeyPress{ShowKey::kP};
    case VK_BACK: return KeyPress{ShowKey::kBackspace};
    case VK_HOME: return KeyPress{ShowKey::kHome};
    case VK_END: return KeyPress{ShowKey::kEnd};
    case VK_ESCAPE: return KeyPress{ShowKey::kEscape};
    case VK_APPS: return KeyPress{ShowKey::kMenu};
    // An unlisted key gives kOther rather than nothing, so the show still receives it, unlike the
    // modifiers above.
    default: return KeyPress{ShowKey::kOther};
  }
}

}  // namespace show::program
