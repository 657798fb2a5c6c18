/*
 * Converts the colours to sRGB and normal-vision Lab once, then builds each vision's view from
 * those arrays, so that conversion has to come first. Each view yields its neighbour differences
 * and their minimum, while the lightness check reads the normal-vision Lab alone.
 */
#include "colour/palette_contrast.h"

#include <algorithm>

namespace colour {

PaletteContrast MeasureContrast(const ShadeColours& colours) {
  PaletteContrast result;
  std::array<Srgb, kShadeColours> srgb{};
  for (int i = 0; i < kShadeColours; ++i) {
    srgb[i] = ToSrgb(colours[i]);
    result.lab[i] = SrgbToLab(srgb[i]);
  }
  for (std::size_t v = 0; v < kReportVisions.size(); ++v) {
    VisionContrast& contrast = result.visions[v];
    contrast.vision = kReportVisions[v];
    std::array<Lab, kShadeColours> seen{};
    // Normal vision and greyscale see the Lab already known (SeenLab gives
    // exactly these), which saves a third of the conversions.
    for (int i = 0; i < kShadeColours; ++i) {
      const Lab& lab = result.lab[i];
      seen[i] = contrast.vision == Vision::kNormal      ? lab
                : contrast.vision == Vision::kGreyscale ? Lab{lab.L, 0, 0}
                                                        : SeenLab(srgb[i], contrast.vision);
    }
    for (int step = 0; step < kShadeSteps; ++step)
      contrast.neighbour_delta_e[step] = DeltaE2000(seen[step], seen[step + 1]);
    // Of equal minima the earliest is kept: differences 5, 3, 3 give step 1.
    const auto smallest =
        std::min_element(contrast.neighbour_delta_e.begin(), contrast.neighbour_delta_e.end());
    contrast.min = *smallest;
    contrast.min_step = static_cast<int>(smallest - contrast.neighbour_delta_e.begin());
  }
  // Equal lightness counts as a fall too: L* 10, 20, 20 gives first_fall 1, and the loop ends
  // there.
  for (int step = 0; step < kShadeSteps && result.first_fall < 0; ++step)
    if (!(result.lab[step + 1].L > result.lab[step].L)) result.first_fall = step;
  result.lightness_rises = result.first_fall < 0;
  return result;
}

}  // namespace colour
