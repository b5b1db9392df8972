// Auto-numbered bullets: the text of a number in a scheme, and which number each paragraph gets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "show/text/text_body.h"

namespace show {

// The bullet text for number n (from 1) in a numbering scheme of the standard
// ("arabicPeriod" -> "3.", "romanLcParenBoth" -> "(iii)", "circleNumDbPlain" -> "③",
// "ea1ChsPeriod" -> "三、"). An unknown scheme numbers as arabicPeriod; numbers a scheme
// cannot show (a circled 60, roman past 3999) fall back to arabic digits with the scheme's
// punctuation.
std::u16string autoNumberText(std::string_view scheme, int n);

// The number each paragraph's bullet shows, 0 for paragraphs without a numbered bullet.
// Numbering counts consecutive paragraphs of one level and scheme from startAt; paragraphs of
// deeper levels in between do not interrupt it; a paragraph of the same level without that
// numbering, or any paragraph of a shallower level, restarts it. Empty paragraphs show no
// bullet and neither count nor interrupt.
std::vector<int> paragraphNumbers(const std::vector<TextParagraph>& paragraphs);

// Whether a paragraph has no text at all (an empty paragraph shows no bullet).
bool paragraphIsEmpty(const TextParagraph& paragraph);

}  // namespace show
