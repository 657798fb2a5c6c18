/*
 * Fills the field and its extremes in one pass, then turns a cell's distance into an attribute;
 * CellShade needs that filled field, because it divides by range.
 */
#include "viewer/distance_field.h"

#include <algorithm>
#include <cmath>

DistanceField ComputeDistanceField() {
  DistanceField field;
  bool first = true;
  for (int c = 1; c <= kFieldCells; ++c) {
    for (int r = 1; r <= kFieldCells; ++r) {
      // Cell (12, 19) gives about 4.8 and 3.6, so h is about 6.
      const float dx = std::fabs(12.3f - static_cast<float>(c)) * 16.0f;
      const float dy = std::fabs(18.7f - static_cast<float>(r)) * 12.0f;
      const float h = std::sqrt(dx * dx + dy * dy);
      field.h[(c - 1) * kFieldCells + (r - 1)] = h;
      // Seeds both extremes, since hmin starting at 0 would never rise.
      if (first) {
        field.hmin = field.hmax = h;
        first = false;
      } else {
        if (h > field.hmax) field.hmax = h;
        if (h < field.hmin) field.hmin = h;
      }
    }
  }
  field.range = field.hmax - field.hmin;
  return field;
}

int CellShade(const DistanceField& field, int c, int r, Background background) {
  const float v = (field.At(c, r) - field.hmin) / field.range * 14.0f;
  const int f = static_cast<int>(std::floor(v));
  return background == Background::kBlack ? std::min(16 - f, 15) : std::max(f, 1);
}
