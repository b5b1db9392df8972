// The start-slide rule: the pack request's number rule, then the presentation's slides.
#include "player/start_slide.h"

#include <gtest/gtest.h>

namespace {

TEST(StartSlide, ReadsTheTextByTheRequestsRuleAndFallsBackToOne) {
  struct Case {
    const char* text;
    int slides;
    int expected;
  };
  const Case cases[] = {
      {"1", 10, 1},
      {"3", 10, 3},
      {"007", 10, 7},          // written as typed, read as a number
      {" 2", 10, 2},           // leading blank
      {"１０", 10, 10},        // full-width digits
      {"　4", 10, 4},          // ideographic space
      {"2.9", 10, 2},          // truncated toward zero
      {"0.99999995", 10, 1},   // passes the request's tolerance, truncates to 0
      {"1e1", 10, 10},         // an exponent is part of the number
      {"10", 10, 10},          // the last slide
      {"11", 10, 1},           // past the last slide
      {"99999999999", 10, 1},  // beyond any int
      {"1e400", 10, 1},        // beyond any double
      {"0", 10, 1},
      {"-3", 10, 1},
      {"", 10, 1},
      {"abc", 10, 1},
      {"5", 0, 5},             // the slide count is unknown
      {"5", -1, 5},
      {"0", 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startSlideOf(c.text, c.slides), c.expected) << '"' << c.text << "\" of " << c.slides;
  }
}

}  // namespace
