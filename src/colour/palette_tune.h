// Tuning a palette for every reader: on the 6-bit grid, a palette near the
// given one in which every step from black through colours 1..13 to white
// is at least a given CIEDE2000 difference under normal vision and under
// each simulated vision, and (optionally) L* rises at every step. Near: the
// sum of the colours' CIEDE2000 moves from the originals (normal vision) is
// as small as the search makes it. Black and white never move.
//
// The search works on the chain of neighbours: for each colour a set of
// candidates (the original's L* window that the steps leave it, at its own
// hue and lower chromas, and the grid around it), then the cheapest path
// through the sets whose every step meets the aim (dynamic programming),
// then again with the grid around that path added. When no path meets the
// aim, the best reached is the tuned palette of the largest aim that can be
// met, found by bisection.
#pragma once

#include <array>

#include "colour/palette_contrast.h"
#include "palette/palette_rules.h"

namespace colour {

struct TuneAim {
  double min_delta_e = 5;
  bool lightness_rises = true;
};

struct TuneResult {
  std::array<pal::ColourValue, 13> colours{};  // the palette reached
  bool met = false;                            // every step meets the aim
  double reached = 0;                          // the largest aim the palette reached meets
  PaletteContrast before;
  PaletteContrast after;
  double total_move = 0;  // sum of the colours' CIEDE2000 moves
  double largest_move = 0;
  int largest_move_colour = 0;  // 1..13; 0 when nothing moved
  // With L* rising: the largest aim greyscale steps from black to white
  // allow, when the aim was not met (else 0).
  double lightness_limit = 0;
};

// Every step's smallest difference over all visions, and whether the
// palette meets the aim.
double SmallestStep(const PaletteContrast& contrast);
bool MeetsAim(const PaletteContrast& contrast, const TuneAim& aim);

// The largest aim that rising L* steps from black to white allow in
// greyscale, to 1e-6.
double RisingLightnessLimit();

TuneResult TunePalette(const std::array<pal::ColourValue, 13>& colours, const TuneAim& aim);

}  // namespace colour
