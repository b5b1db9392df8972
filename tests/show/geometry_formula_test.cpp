// The guide formula interpreter: each operator against a value worked out by hand, the built-in
// guides of a size, and formulas that cannot be evaluated.
#include "show/geometry/guide_formula.h"

#include <gtest/gtest.h>

namespace {

// One formula string and the value it must evaluate to.
struct FormulaCase {
  const char* formula;
  double expected;
};

// Evaluates every case against the same table within 1e-6 and names the failing formula in the
// message.
void expectFormulas(const show::GuideTable& guides, std::initializer_list<FormulaCase> cases) {
  for (const FormulaCase& c : cases) {
    EXPECT_NEAR(guides.evaluate(c.formula), c.expected, 1e-6) << "formula: " << c.formula;
  }
}

// Angles are in 60000ths of a degree, so at2 1 1 is 45 degrees, 2700000. ?: picks the second
// argument here only when the first is above 0, pin clamps its middle argument between the others,
// and mod 2 3 6 is sqrt(4 + 9 + 36) = 7.
TEST(GeometryFormula, EachOperatorGivesItsValue) {
  show::GuideTable guides(1000, 500);
  expectFormulas(guides, {
                             {"*/ 3 4 2", 6},
                             {"+- 5 3 1", 7},
                             {"+/ 5 3 2", 4},
                             {"?: 1 10 20", 10},
                             {"?: 0 10 20", 20},
                             {"?: -1 10 20", 20},
                             {"abs -7", 7},
                             {"at2 1 1", 2700000},        // 45 degrees
                             {"at2 -1 0", 10800000},      // 180 degrees
                             {"cat2 10 3 4", 6},          // 10 cos(atan(4/3))
                             {"cos 10 3600000", 5},       // 10 cos 60
                             {"max 3 8", 8},
                             {"min 3 8", 3},
                             {"mod 2 3 6", 7},
                             {"pin 0 -5 10", 0},
                             {"pin 0 5 10", 5},
                             {"pin 0 15 10", 10},
                             {"sat2 10 3 4", 8},          // 10 sin(atan(4/3))
                             {"sin 10 1800000", 5},       // 10 sin 30
                             {"sqrt 49", 7},
                             {"tan 10 2700000", 10},      // 10 tan 45
                             {"val 123", 123},
                             {"val -2.5", -2.5},
                         });
}

// A 1000 x 500 size gives ss 500 and ls 1000 for the short and long sides, wdN and hdN as w and h
// over N, ssdN as 500 over N, and cd2 as half a turn, 10800000.
TEST(GeometryFormula, BuiltInGuidesFollowTheSize) {
  show::GuideTable guides(1000, 500);
  expectFormulas(guides, {
                             {"val w", 1000},      {"val h", 500},       {"val l", 0},
                             {"val t", 0},         {"val r", 1000},      {"val b", 500},
                             {"val hc", 500},      {"val vc", 250},      {"val ss", 500},
                             {"val ls", 1000},     {"val wd2", 500},     {"val wd3", 1000.0 / 3},
                             {"val wd10", 100},    {"val wd32", 31.25},  {"val hd2", 250},
                             {"val hd10", 50},     {"val ssd2", 250},    {"val ssd8", 62.5},
                             {"val ssd32", 15.625}, {"val cd2", 10800000}, {"val cd4", 5400000},
                             {"val cd8", 2700000}, {"val 3cd4", 16200000}, {"val 3cd8", 8100000},
                             {"val 5cd8", 13500000}, {"val 7cd8", 18900000},
                             {"*/ w 1 4", 250},
                         });
}

// set stores under any name, shadowing built-ins and even number literals, and later formulas read
// the stored value: x1 = 500 × 25000 / 100000 = 125, then x1 + w = 125 + 40 = 165.
TEST(GeometryFormula, GuidesSetLaterOverrideAndFeedLaterFormulas) {
  show::GuideTable guides(1000, 500);
  guides.set("adj", 25000);
  guides.set("x1", guides.evaluate("*/ ss adj 100000"));
  guides.set("w", 40);  // a custom geometry may name a guide like a built-in one
  // wd2 stays 500 after w becomes 40, so derived built-ins keep following the size given to the
  // constructor.
  expectFormulas(guides, {{"val x1", 125}, {"+- x1 w 0", 165}, {"val 100", 100}, {"val wd2", 500}});
  guides.set("100", 7);  // or like a number: the name still wins
  // Only the exact token 100 is shadowed; 50 and +50 still parse as numbers.
  expectFormulas(guides, {{"val 100", 7}, {"val 50", 50}, {"val +50", 50}, {"val 3cd4", 16200000}});
}

// Anything that cannot be evaluated yields 0 rather than an error or a non-finite value, including
// an empty formula, trailing garbage, an out-of-range literal and an overflowing product.
TEST(GeometryFormula, WhatCannotBeEvaluatedIsZero) {
  show::GuideTable guides(1000, 500);
  expectFormulas(guides, {
                             {"", 0},
                             {"nonsense 1 2 3", 0},
                             {"*/ 1 2 0", 0},            // division by zero
                             {"+/ 1 2 0", 0},
                             {"*/ w 0 0", 0},
                             {"sqrt -4", 0},
                             {"+- 5", 5},                // missing arguments count as 0
                             {"+- missingGuide 2 0", 2},  // unknown names are 0
                             {"val 12abc", 0},
                             {"val 1e400", 0},           // out of range
                             {"*/ 1e300 1e300 1", 0},    // overflows to infinity
                         });
  // value resolves a single token directly, here a signed literal.
  EXPECT_EQ(guides.value("+7"), 7);
}

}  // namespace
