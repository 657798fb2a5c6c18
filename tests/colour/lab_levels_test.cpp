// Palette levels from CIELAB against the published formulas written out in
// the test support: colours sRGB holds, colours beyond it brought in at the
// same L* and hue, and the level nearest each display value.
#include "colour/lab_levels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/reference_colour.h"

namespace colour {
namespace {

// Each channel is the reference's nearest level, or its neighbour where the
// two lie within a hair of the same distance.
void ExpectNearestLevels(const Lab& lab) {
  const reference::Rgb target = reference::FromLabClipped({lab.L, lab.a, lab.b});
  const pal::ColourValue got = NearestLevels(lab);
  const int levels[3] = {pal::RedOf(got), pal::GreenOf(got), pal::BlueOf(got)};
  for (int i = 0; i < 3; ++i) {
    const reference::NearestLevel n = reference::Nearest(target[i], 0.002);
    EXPECT_TRUE(levels[i] == n.level || levels[i] == n.other)
        << "Lab " << lab.L << " " << lab.a << " " << lab.b << " channel " << i << ": " << levels[i]
        << ", expected " << n.level;
  }
}

TEST(LabLevels, NearestLevelsOfHeldAndClippedColoursFollowTheFormulas) {
  for (double L = 0; L <= 100; L += 12.5)
    for (double a = -120; a <= 120; a += 30)
      for (double b = -120; b <= 120; b += 30) ExpectNearestLevels({L, a, b});
}

TEST(LabLevels, AClippedColourKeepsItsLightnessAndHue) {
  const Lab vivid = {60, 90, -80};  // far outside sRGB
  const Srgb clipped = ClipKeepingLightness(vivid);
  const reference::Lab seen = reference::ToLab({clipped.r, clipped.g, clipped.b});
  EXPECT_NEAR(seen.L, 60, 0.05);
  EXPECT_NEAR(std::atan2(seen.b, seen.a), std::atan2(-80.0, 90.0), 0.002);
  EXPECT_LT(std::hypot(seen.a, seen.b), std::hypot(90.0, -80.0));
  // The largest chroma: a little more would leave the gamut.
  const double scale = std::hypot(seen.a, seen.b) / std::hypot(90.0, -80.0);
  const reference::Rgb beyond =
      reference::FromLabClipped({60, 90 * scale * 1.01, -80 * scale * 1.01});
  const reference::Lab back = reference::ToLab(beyond);
  EXPECT_LT(std::hypot(back.a, back.b), std::hypot(90 * scale * 1.01, 80 * scale * 1.01) - 0.01);
}

TEST(LabLevels, EveryPaletteGreyComesBackAsItself) {
  for (int level = 0; level <= 63; ++level) {
    const pal::ColourValue grey = pal::MakeColour(level, level, level);
    EXPECT_EQ(NearestLevels(LabOfLevels(grey)), grey) << level;
  }
}

}  // namespace
}  // namespace colour
