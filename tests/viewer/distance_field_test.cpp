#include "viewer/distance_field.h"

#include <gtest/gtest.h>

namespace {

TEST(DistanceField, NearestAndFarthestCells) {
  const DistanceField field = ComputeDistanceField();
  // (12, 19): 0.3 cells from the point each way, 4.8 and 3.6 pixels.
  EXPECT_NEAR(field.hmin, 6.0f, 1e-4f);
  EXPECT_FLOAT_EQ(field.At(12, 19), field.hmin);
  // (31, 1): 18.7 * 16 = 299.2 and 17.7 * 12 = 212.4 pixels.
  EXPECT_NEAR(field.hmax, 366.9256f, 1e-3f);
  EXPECT_FLOAT_EQ(field.At(31, 1), field.hmax);
  EXPECT_FLOAT_EQ(field.range, field.hmax - field.hmin);
}

TEST(DistanceField, ShadesOnBothBackgrounds) {
  // v = (h - 6.0) / 360.93 * 14, worked by hand from h.
  const struct {
    int c, r;
    int on_black, on_white;
  } cases[] = {
      {12, 19, 15, 1},  // v = 0
      {15, 19, 15, 1},  // h = 43.35, v = 1.45: still below 2
      {16, 19, 14, 2},  // h = 59.31, v = 2.07
      {12, 23, 15, 1},  // h = 51.82, v = 1.78
      {12, 24, 14, 2},  // h = 63.78, v = 2.24
      {19, 17, 12, 4},  // h = 109.12, v = 4.0001: just above the step
      {1, 1, 6, 10},    // h = 278.93, v = 10.59
      {1, 31, 8, 8},    // h = 233.40, v = 8.82
      {31, 31, 4, 12},  // h = 333.63, v = 12.71
      {31, 1, 2, 14},   // v = 14, the farthest cell
  };
  const DistanceField field = ComputeDistanceField();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell (" << c.c << ", " << c.r << ")");
    EXPECT_EQ(CellShade(field, c.c, c.r, Background::kBlack), c.on_black);
    EXPECT_EQ(CellShade(field, c.c, c.r, Background::kWhite), c.on_white);
  }
}

}  // namespace
