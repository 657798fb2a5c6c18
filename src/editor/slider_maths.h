// What the slider procedures compute: the exponent of a slider position and
// the bent levels of Interpolate and Gamma.
#pragma once

#include <array>

#include "core/globals.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"

namespace editor {

// The range a panel works on, with the colours it had when the panel opened.
struct SliderRun {
  int first = 0;
  int second = 0;
  std::array<ColourValue, 16> saved{};
  Levels p1;  // endpoint levels (Interpolate)
  Levels p2;
  bool perceptual = false;  // Interpolate along the line in CIELAB (key L)
};
// e = (2 - s) * 0.9 + 0.1 with single-precision constants, kept unrounded.
long double SliderExponent(float s);
// One channel of cell first + j of a run of n steps from p1 to p2.
int InterpolatedLevel(int p1, int p2, int j, int n, long double e);
// One channel value c bent by the exponent.
int GammaLevel(int c, long double e);
// Cell first + j of a run of n steps along the CIELAB line from p1 to p2,
// its parameter j / n bent by the exponent, as the nearest levels.
ColourValue PerceptualColour(const Levels& p1, const Levels& p2, int j, int n, long double e);
// The run of levels, or the perceptual run when the range asks for it.
void ApplyInterpolation(const SliderRun& run, const ChannelSelection& channels, float s);
void ApplyGamma(const SliderRun& run, const ChannelSelection& channels, float s);

}  // namespace editor
