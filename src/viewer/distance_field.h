// The viewer's field of 31 x 31 cells, shaded by their distance from the
// point (12.3, 18.7) in cell units, the way the host's 3-D displays shade a
// surface: the nearest cells lightest on black, darkest on white.
#pragma once

#include <array>

enum class Background { kBlack, kWhite };

inline constexpr int kFieldCells = 31;  // columns and rows, both 1..31

// Distances in pixels (cells are 16 x 12), all in single precision.
struct DistanceField {
  std::array<float, kFieldCells * kFieldCells> h{};
  float hmin = 0;
  float hmax = 0;
  float range = 0;

  float At(int c, int r) const { return h[(c - 1) * kFieldCells + (r - 1)]; }
};

DistanceField ComputeDistanceField();

// The attribute of cell (c, r): with f = INT((h - hmin) / range * 14), on
// black 16 - f but at most 15 (15 down to 2), on white f but at least 1
// (1 up to 14).
int CellShade(const DistanceField& field, int c, int r, Background background);
