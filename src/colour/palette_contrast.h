// How a whole palette reads: the host shades its graphs from black through
// colours 1..13 to white, so every step between neighbours must be seen.
// For the 15 colours in that order this gives each colour's L*, the
// CIEDE2000 difference of each neighbouring pair under every vision, the
// smallest of them and whether L* rises at every step.
#pragma once

#include <array>

#include "colour/colour_science.h"
#include "palette/palette_rules.h"

namespace colour {

// Black, colours 1..13, white: pal::HostOrder.
inline constexpr int kShadeColours = pal::kHostColourCount;
inline constexpr int kShadeSteps = kShadeColours - 1;
using ShadeColours = pal::HostColours;

struct VisionContrast {
  Vision vision = Vision::kNormal;
  std::array<double, kShadeSteps> neighbour_delta_e{};  // step i: colours i and i + 1
  double min = 0;
  int min_step = 0;  // the first step where the smallest difference falls
};

struct PaletteContrast {
  std::array<Lab, kShadeColours> lab{};  // normal vision
  // In the order normal, protanopia, deuteranopia, tritanopia, greyscale.
  std::array<VisionContrast, 5> visions{};
  bool lightness_rises = false;  // L* strictly greater at every step
  int first_fall = -1;           // the first step where it does not rise, or -1
};

inline constexpr std::array<Vision, 5> kReportVisions = {Vision::kNormal, Vision::kProtanopia,
                                                         Vision::kDeuteranopia, Vision::kTritanopia,
                                                         Vision::kGreyscale};

PaletteContrast MeasureContrast(const ShadeColours& colours);

}  // namespace colour
