// The loading bars' percentage against the system's own multiply-divide, over a grid of loads.
#include <gtest/gtest.h>

#include <windows.h>

#include "ui/load_percent.h"

namespace {

TEST(LoadPercent, AgreesWithTheSystemsMultiplyDivide) {
  const int maximums[] = {1, 2, 3, 7, 200, 201, 1000, 10000, 65535, 1000001};
  for (int maximum : maximums) {
    for (int step = 0; step <= 400; ++step) {
      int progress = static_cast<int>(static_cast<long long>(maximum) * step / 400);
      ASSERT_EQ(ui::loadPercent(progress, maximum), MulDiv(progress, 100, maximum)) << progress << " of " << maximum;
    }
  }
}

}  // namespace
