// Evening out a run of palette colours along its own path: the polyline
// through the colours in CIELAB, first to last. The colours between the two
// ends move along that path, in their order, so that the CIEDE2000
// differences between neighbours are as equal as the 6-bit levels allow;
// the two ends never move.
#pragma once

#include <span>
#include <vector>

#include "palette/palette_rules.h"

namespace colour {

// The smallest and largest CIEDE2000 difference between neighbours.
struct StepRange {
  double smallest = 0;
  double largest = 0;
};
// The run needs at least two colours.
StepRange StepsAlong(std::span<const pal::ColourValue> run);

// The run with its inner colours re-spaced. Each inner colour becomes the
// nearest levels (clipped to the display at the same L*) of a point of the
// path; among those, the choice whose steps lie closest together wins,
// searched near the points that split the path into equal steps. A run
// that no choice makes more even comes back as it is.
std::vector<pal::ColourValue> EvenOut(std::span<const pal::ColourValue> run);

}  // namespace colour
