// The loading bars' percentage: rounded like the system's multiply-divide, full when the browser
// has no maximum or marks the load finished.
#include <gtest/gtest.h>

#include "ui/load_percent.h"

namespace {

TEST(LoadPercent, RoundsToTheNearestAndIsFullWithoutAMaximum) {
  struct Case {
    std::int32_t progress, maximum;
    int percent;
  };
  const Case cases[] = {
      {0, 10000, 0},      {1, 200, 1},          // 0.5 rounds up
      {1, 201, 0},        {2, 3, 67},           // 66.67 rounds up, where truncation gives 66
      {1, 3, 33},         {999, 1000, 100},     // 99.9 rounds to 100
      {995, 1000, 100},   {994, 1000, 99},      //
      {5000, 10000, 50},  {10000, 10000, 100},  //
      {0, 0, 100},        {1234, 0, 100},       // no maximum: the load is done
      {-1, 10000, 100},   {-1, 0, 100},         // -1: the browser's mark of a finished load
      {12000, 10000, 100},                      // beyond the maximum stays full
      {2147483647, 2147483647, 100}, {1073741823, 2147483647, 50},  // no overflow
      {3, -4, 0},                               // a negative maximum cannot make a negative bar
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::loadPercent(c.progress, c.maximum), c.percent) << c.progress << " of " << c.maximum;
  }
}

}  // namespace
