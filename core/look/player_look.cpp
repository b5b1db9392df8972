// The opacity list's rule.
#include "core/look/player_look.h"

#include "core/text/gbk_text.h"

std::int32_t opacityOfEntry(int index, std::string_view text) {
  if (index == 0) return 255;
  return static_cast<std::int32_t>(gbk::textToNumber(text) * 250.0 / 100.0);
}
