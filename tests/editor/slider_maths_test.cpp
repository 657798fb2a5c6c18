// The arithmetic of Interpolate and Gamma. Expected values were worked out
// apart from the program, from the rules: INT that rounds down, the power
// rounded to single precision and then to the nearest integer (halves even).
#include "editor/slider_maths.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using editor::GammaLevel;
using editor::InterpolatedLevel;
using editor::SliderExponent;

TEST(SliderMaths, ExponentRunsFromOnePointNineToOnePointOne) {
  EXPECT_NEAR(static_cast<double>(SliderExponent(0.0f)), 1.9, 1e-7);
  EXPECT_NEAR(static_cast<double>(SliderExponent(2.0f)), 0.1, 1e-8);
  // The single-precision constants leave s = 1 a hair below 1.
  EXPECT_LT(SliderExponent(1.0f), 1.0L);
  EXPECT_GT(SliderExponent(1.0f), 0.9999999L);
}

struct RunCase {
  int p1, p2, n;
  float s;
  std::vector<int> levels;  // j = 1 .. n - 1
};

TEST(SliderMaths, InterpolatedRuns) {
  const RunCase cases[] = {
      // Black to white: INT(63 j / 14).
      {0, 63, 14, 1.0f, {4, 9, 13, 18, 22, 27, 31, 36, 40, 45, 49, 54, 58}},
      {0, 63, 14, 0.0f, {0, 2, 3, 6, 9, 13, 16, 22, 27, 33, 39, 47, 54}},
      {0, 63, 14, 2.0f, {48, 52, 54, 56, 57, 58, 59, 60, 60, 61, 61, 62, 62}},
      // A negative d rounds away from zero: 63 + INT(-4.5) = 58.
      {63, 0, 14, 1.0f, {58, 54, 49, 45, 40, 36, 31, 27, 22, 18, 13, 9, 4}},
      {63, 0, 14, 0.0f, {54, 47, 39, 33, 27, 22, 16, 13, 9, 6, 3, 2, 0}},
      {63, 0, 14, 2.0f, {62, 62, 61, 61, 60, 60, 59, 58, 57, 56, 54, 52, 48}},
      // The bend pulls towards the smaller end at s < 1, whichever end it is.
      {10, 40, 6, 0.0f, {11, 14, 18, 24, 31}},
      {40, 10, 6, 0.0f, {31, 24, 18, 14, 11}},
      {10, 40, 6, 0.5f, {12, 16, 21, 27, 33}},
      {10, 40, 6, 2.0f, {35, 37, 38, 39, 39}},
      // d = 0: the common value, whatever the slider.
      {20, 20, 4, 0.0f, {20, 20, 20}},
      {20, 20, 4, 2.0f, {20, 20, 20}},
  };
  for (const RunCase& c : cases) {
    std::vector<int> got;
    for (int j = 1; j < c.n; ++j)
      got.push_back(InterpolatedLevel(c.p1, c.p2, j, c.n, SliderExponent(c.s)));
    EXPECT_EQ(got, c.levels) << c.p1 << " to " << c.p2 << " in " << c.n << " at s = " << c.s;
  }
}

TEST(SliderMaths, GammaBendsMidTonesOnly) {
  for (int c = 0; c <= 63; ++c) EXPECT_EQ(GammaLevel(c, SliderExponent(1.0f)), c) << c;
  struct Case {
    float s;
    std::vector<int> levels;  // of 0, 1, 10, 20, 32, 50, 62, 63
  };
  const Case cases[] = {
      {0.0f, {0, 0, 2, 7, 17, 41, 61, 63}},
      {0.5f, {0, 0, 4, 12, 24, 45, 62, 63}},
      {1.5f, {0, 6, 23, 34, 43, 55, 62, 63}},
      {2.0f, {0, 42, 52, 56, 59, 62, 63, 63}},
  };
  for (const Case& c : cases) {
    std::vector<int> got;
    for (int v : {0, 1, 10, 20, 32, 50, 62, 63}) got.push_back(GammaLevel(v, SliderExponent(c.s)));
    EXPECT_EQ(got, c.levels) << "s = " << c.s;
  }
}

}  // namespace
