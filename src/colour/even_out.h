// Evening out a run of colours: the colours between the two ends move along
// the run's own path (the polyline through the current colours in CIELAB)
// so that the CIEDE2000 differences between neighbours are as equal as the
// 6-bit levels allow. The ends stay; the colours keep their order and their
// places along the path, only the spacing changes.
#pragma once

#include <vector>

#include "colour/colour_science.h"
#include "palette/palette_rules.h"

namespace colour {

struct StepRange {
  double smallest = 0;
  double largest = 0;
};

// The smallest and largest CIEDE2000 difference between neighbours.
StepRange NeighbourSteps(const std::vector<pal::ColourValue>& run);

// The points at equal CIEDE2000 steps along the polyline through `path`,
// from its first point to its last, as many as it has: the first and last
// are its ends.
std::vector<Lab> EvenPoints(const std::vector<Lab>& path);

struct EvenOutResult {
  std::vector<pal::ColourValue> colours;  // the run, its ends unchanged
  StepRange before;
  StepRange after;
};

// A run of at least three colours, first to last.
EvenOutResult EvenOut(const std::vector<pal::ColourValue>& run);

}  // namespace colour
