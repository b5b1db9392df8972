// The start-slide rule.
#include "player/start_slide.h"

#include "core/text/gbk_text.h"

namespace {

// The pack request lets a number through when it is at least 1 within this tolerance.
constexpr double kTolerance = 0.0000001;
// Beyond this no presentation has slides, and the number would not fit an int.
constexpr double kLargest = 2147483647.0;

}  // namespace

int startSlideOf(std::string_view text, int slideCount) {
  const double number = gbk::textToNumber(text);
  // Written so that a NaN starts at 1 too.
  if (!(number - 1 >= -kTolerance) || number >= kLargest) return 1;
  const int slide = static_cast<int>(number);
  if (slide < 1) return 1;
  if (slideCount >= 1 && slide > slideCount) return 1;
  return slide;
}
