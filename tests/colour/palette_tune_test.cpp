// Tuning against the colour science written out in the test support: every
// step of the tuned palette meets the aim under an independent CIEDE2000
// and simulation, L* rises, black and white stay; a palette that meets the
// aim is left as it is; an aim greyscale cannot allow is not met, with the
// limit it allows computed here from the CIEDE2000 formula.
#include "colour/palette_tune.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/reference_colour.h"

namespace colour {
namespace {

using Colours = std::array<pal::ColourValue, 13>;

Colours Fill(pal::ColourValue (*of)(int)) {
  Colours c{};
  for (int k = 0; k < 13; ++k) c[k] = of(k);
  return c;
}

// Under the independent formulas: the smallest step over all visions, and
// whether L* rises at every step from black to white.
struct Measured {
  double smallest = 1e9;
  bool rises = true;
};
Measured MeasureIndependently(const Colours& colours) {
  std::array<std::int32_t, 15> shade{};
  shade.back() = pal::MakeColour(63, 63, 63);
  for (int k = 0; k < 13; ++k) shade[k + 1] = colours[k];
  Measured m;
  for (int i = 0; i < 14; ++i) {
    for (reference::Seen seen : reference::kAllSeen)
      m.smallest =
          std::min(m.smallest, reference::DeltaE2000(reference::SeenLab(shade[i], seen),
                                                     reference::SeenLab(shade[i + 1], seen)));
    if (!(reference::ToLab(reference::OfLevels(shade[i + 1])).L >
          reference::ToLab(reference::OfLevels(shade[i])).L))
      m.rises = false;
  }
  return m;
}

double IndependentMove(const Colours& from, const Colours& to) {
  double sum = 0;
  for (int k = 0; k < 13; ++k)
    sum += reference::DeltaE2000(reference::ToLab(reference::OfLevels(from[k])),
                                 reference::ToLab(reference::OfLevels(to[k])));
  return sum;
}

TEST(PaletteTune, TunedPalettesMeetTheAimUnderAnIndependentMeasure) {
  const struct {
    const char* what;
    Colours colours;
  } palettes[] = {
      {"one grey thirteen times", Fill([](int) { return pal::MakeColour(32, 32, 32); })},
      {"a ramp from white to black", Fill([](int k) {
         const int v = 63 - 63 * (k + 1) / 14;
         return pal::MakeColour(v, v, v);
       })},
      {"reds and greens in turn", Fill([](int k) {
         return k % 2 ? pal::MakeColour(40, 20, 10) : pal::MakeColour(20, 40, 10);
       })},
      {"a rainbow", Fill([](int k) {
         const double h = k / 13.0 * 6.28;
         return pal::MakeColour(static_cast<int>(31 + 31 * std::cos(h)),
                                static_cast<int>(31 + 31 * std::cos(h - 2.09)),
                                static_cast<int>(31 + 31 * std::cos(h + 2.09)));
       })},
  };
  for (double aim : {3.0, 5.0})
    for (const auto& p : palettes) {
      const TuneResult r = TunePalette(p.colours, {aim, true});
      ASSERT_TRUE(r.met) << p.what << " at " << aim;
      const Measured m = MeasureIndependently(r.colours);
      // Little CMS and the formulas here agree to far better than 0.02.
      EXPECT_GE(m.smallest, aim - 0.02) << p.what << " at " << aim;
      EXPECT_TRUE(m.rises) << p.what;
      for (pal::ColourValue c : r.colours) EXPECT_EQ(c & ~0x3F3F3F, 0) << "on the 6-bit grid";
      EXPECT_NEAR(r.total_move, IndependentMove(p.colours, r.colours), 0.05) << p.what;
    }
}

TEST(PaletteTune, LightnessAnyMayLetLightnessFallAndStillMeetsTheAim) {
  const Colours pairs =
      Fill([](int k) { return k % 2 ? pal::MakeColour(50, 50, 50) : pal::MakeColour(12, 12, 12); });
  const TuneResult r = TunePalette(pairs, {6.0, false});
  ASSERT_TRUE(r.met);
  EXPECT_GE(MeasureIndependently(r.colours).smallest, 6.0 - 0.02);
  EXPECT_LT(r.total_move, TunePalette(pairs, {5.0, true}).total_move)
      << "falling lightness is allowed, so the pairs need not be ordered";
}

TEST(PaletteTune, APaletteThatMeetsTheAimIsLeftAsItIs) {
  const Colours tuned =
      TunePalette(Fill([](int) { return pal::MakeColour(32, 32, 32); }), {5.0, true}).colours;
  const TuneResult again = TunePalette(tuned, {5.0, true});
  EXPECT_TRUE(again.met);
  EXPECT_EQ(again.colours, tuned);
  EXPECT_EQ(again.total_move, 0);
  EXPECT_EQ(again.largest_move_colour, 0);
}

// Rising L* in greyscale: each step of 14 is |dL| / SL of CIEDE2000; the
// largest even aim that fits between L* 0 and 100, found here by bisection.
double GreyscaleLimit() {
  const auto sl = [](double l) {
    return 1 + 0.015 * (l - 50) * (l - 50) / std::sqrt(20 + (l - 50) * (l - 50));
  };
  const auto fits = [&](double aim) {
    double l = 0;
    for (int i = 0; i < 14; ++i) {
      double low = l, high = 101;
      for (int j = 0; j < 60; ++j) {
        const double mid = (low + high) / 2;
        ((mid - l) / sl((l + mid) / 2) >= aim ? high : low) = mid;
      }
      l = high;
    }
    return l <= 100;
  };
  double low = 0, high = 20;
  for (int i = 0; i < 60; ++i) ((fits((low + high) / 2)) ? low : high) = (low + high) / 2;
  return low;
}

TEST(PaletteTune, AnAimGreyscaleCannotAllowIsNotMetAndTheBestIsGiven) {
  const double limit = GreyscaleLimit();
  EXPECT_NEAR(RisingLightnessLimit(), limit, 0.01);
  const Colours grey = Fill([](int k) {
    const int v = 4 * (k + 2);
    return pal::MakeColour(v, v, v);
  });
  const TuneResult r = TunePalette(grey, {6.0, true});
  EXPECT_FALSE(r.met);
  EXPECT_NEAR(r.lightness_limit, limit, 0.01);
  EXPECT_LT(r.reached, limit);
  EXPECT_GT(r.reached, 4.5) << "the best reached comes close to the limit";
  EXPECT_TRUE(r.after.lightness_rises);
}

}  // namespace
}  // namespace colour
