// The slide a show starts at, from the settings block's start-slide text.
#pragma once

#include <string_view>

// Reads the text by the number rule of the pack request (full-width forms folded, the leading
// decimal number), truncated toward zero. Anything below 1, past the last slide, or not a number
// starts at 1; a slide count below 1 (unknown) lets any slide from 1 on stand.
int startSlideOf(std::string_view text, int slideCount);
