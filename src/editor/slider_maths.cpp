// The arithmetic of Interpolate and Gamma. Powers are taken in extended
// precision (long double), the result rounded to single precision and then
// to the nearest integer with halves to even (the default rounding mode).
#include "editor/slider_maths.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "colour/lab_levels.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"

namespace editor {

namespace {

// The largest integer not above a / b, for b > 0 and any sign of a.
int FloorDiv(int a, int b) {
  const int q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

int RoundLevel(long double value) {
  return static_cast<int>(std::nearbyint(static_cast<float>(value)));
}

int Bend(int saved, bool selected, int bent) {
  return selected ? bent : saved;
}

}  // namespace

long double SliderExponent(float s) {
  // 0.9 and 0.1 are single-precision constants; the sum stays unrounded, so
  // s = 1 gives an exponent a hair below 1.
  return (2.0L - s) * 0.9f + 0.1f;
}

int InterpolatedLevel(int p1, int p2, int j, int n, long double e) {
  const int d = p2 - p1;
  const int vmin = std::min(p1, p2);
  if (d == 0) return vmin;
  const int lin = p1 + FloorDiv(d * j, n);
  const int span = std::abs(d);
  const long double t = static_cast<long double>(lin - vmin) / span;
  return RoundLevel(std::pow(t, e) * span + vmin);
}

int GammaLevel(int c, long double e) {
  return RoundLevel(std::pow(c / 63.0L, e) * 63);
}

ColourValue PerceptualColour(const Levels& p1, const Levels& p2, int j, int n, long double e) {
  const colour::Lab from = colour::LabOfLevels(JoinColour(p1));
  const colour::Lab to = colour::LabOfLevels(JoinColour(p2));
  const double t = static_cast<double>(std::pow(static_cast<long double>(j) / n, e));
  return colour::NearestLevels(colour::Between(from, to, t));
}

void ApplyInterpolation(const SliderRun& run, const ChannelSelection& channels, float s) {
  const long double e = SliderExponent(s);
  const int n = run.second - run.first;
  for (int j = 1; j <= n - 1; ++j) {
    const int k = run.first + j;
    const Levels saved = SplitColour(run.saved[k]);
    Levels l;
    if (run.perceptual) {
      const Levels seen = SplitColour(PerceptualColour(run.p1, run.p2, j, n, e));
      l.red = Bend(saved.red, channels.red, seen.red);
      l.green = Bend(saved.green, channels.green, seen.green);
      l.blue = Bend(saved.blue, channels.blue, seen.blue);
      CurPal[k] = JoinColour(l);
      ProgramAttribute(k);
      continue;
    }
    l.red = Bend(saved.red, channels.red, InterpolatedLevel(run.p1.red, run.p2.red, j, n, e));
    l.green =
        Bend(saved.green, channels.green, InterpolatedLevel(run.p1.green, run.p2.green, j, n, e));
    l.blue = Bend(saved.blue, channels.blue, InterpolatedLevel(run.p1.blue, run.p2.blue, j, n, e));
    CurPal[k] = JoinColour(l) & kLevelMask;
    ProgramAttribute(k);
  }
}

void ApplyGamma(const SliderRun& run, const ChannelSelection& channels, float s) {
  const long double e = SliderExponent(s);
  for (int k = run.first; k <= run.second; ++k) {
    const Levels saved = SplitColour(run.saved[k]);
    Levels l;
    l.red = Bend(saved.red, channels.red, GammaLevel(saved.red, e));
    l.green = Bend(saved.green, channels.green, GammaLevel(saved.green, e));
    l.blue = Bend(saved.blue, channels.blue, GammaLevel(saved.blue, e));
    CurPal[k] = l.red + l.green * 256 + l.blue * 65536;
    ProgramAttribute(k);
  }
}

}  // namespace editor
