// The colour module against published figures: sRGB to CIELAB (D65), the
// CIEDE2000 test data of Sharma, Wu and Dalal (2005), and the Machado,
// Oliveira and Fernandes (2009) deficiency matrices applied by hand.
#include "colour/colour_science.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace colour {
namespace {

// A palette channel runs from 0 to 63. The cases include levels where rounding matters: 32 * 255 /
// 63 is 129.52 and must give 130, and 62 gives 250.95 and must give 251, so cutting off the
// fraction would fail on both.
TEST(ColourLevels, EightBitValueIsLevelTimes255Over63Rounded) {
  const struct {
    int level;
    int value;
  } cases[] = {{0, 0}, {1, 4}, {31, 125}, {32, 130}, {62, 251}, {63, 255}};
  for (const auto& c : cases) EXPECT_EQ(pal::Level8(c.level), c.value) << "level " << c.level;
  // ToSrgb has to pass through the rounded 8-bit value: level 32 becomes 130 / 255 = 0.5098, not
  // 32 / 63 = 0.5079, and the comparison is tight enough to tell them apart.
  const Srgb s = ToSrgb(pal::MakeColour(63, 32, 0));
  EXPECT_DOUBLE_EQ(s.r, 1.0);
  EXPECT_DOUBLE_EQ(s.g, 130 / 255.0);
  EXPECT_DOUBLE_EQ(s.b, 0.0);
}

// IEC 61966-2-1, written out here so the library's curve is checked
// against the standard's formula.
double StandardDecode(double v) {
  // The two break points belong together: 0.04045 / 12.92 is 0.0031308, where StandardEncode
  // changes branch, so the pair undo each other across the join. Changing one constant alone would
  // break that.
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double StandardEncode(double v) {
  return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

TEST(ColourTransfer, FollowsTheSrgbFormulaBothWays) {
  // Steps of 15 land exactly on both 0 and 255. Only 0 falls on the straight part of the curve,
  // which ends near 10.3 of 255.
  for (int value = 0; value <= 255; value += 15) {
    const double encoded = value / 255.0;
    EXPECT_NEAR(SrgbToLinear(encoded), StandardDecode(encoded), 1e-6) << value;
    // The input is the formula's linear value, not SrgbToLinear's, so that matching errors in the
    // two library functions cannot cancel out.
    EXPECT_NEAR(LinearToSrgb(StandardDecode(encoded)), encoded, 1e-6) << value;
  }
}

// Published D65 values (Lindbloom's calculator, which uses the sRGB
// matrix to more places than the standard's four); 0.01 covers that.
TEST(ColourLab, SrgbToLabMatchesPublishedD65Values) {
  const struct {
    int r, g, b;
    Lab lab;
  } cases[] = {
      {255, 255, 255, {100.0, 0.0, 0.0}},         {0, 0, 0, {0.0, 0.0, 0.0}},
      {255, 0, 0, {53.2408, 80.0925, 67.2032}},   {0, 255, 0, {87.7347, -86.1827, 83.1793}},
      {0, 0, 255, {32.2970, 79.1875, -107.8602}}, {128, 128, 128, {53.5850, 0.0, 0.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b);
    // The cases are 8-bit values, so they are divided by 255 here and do not go through the
    // 63-level palette scale. White and mid grey must come out with a and b near 0, which fails if
    // the white point and the matrix disagree.
    const Lab lab = SrgbToLab({c.r / 255.0, c.g / 255.0, c.b / 255.0});
    EXPECT_NEAR(lab.L, c.lab.L, 0.01);
    EXPECT_NEAR(lab.a, c.lab.a, 0.01);
    EXPECT_NEAR(lab.b, c.lab.b, 0.01);
  }
}

// Sharma, Wu and Dalal (2005), Table 1: all 34 pairs, both ways round.
TEST(ColourDeltaE, MatchesTheCiede2000TestData) {
  // Several rows differ only in the fourth decimal on purpose. With (2.49, -0.0010) against
  // (-2.49, b), the hues lie just under 180 degrees apart at b = 0.0009 and just over at 0.0011.
  // The mean hue then flips to the opposite side, and the expected figure jumps from 7.1792 to
  // 7.2195. Rounding these inputs would lose the check on that branch.
  const struct {
    Lab first;
    Lab second;
    double delta_e;
  } pairs[] = {
      {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
      {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
      {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
      {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
      {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
      {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
      {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
      {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
      {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
      {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
      {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
      {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
      {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
      {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
      {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
      {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
      {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
      {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
      {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
      {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
      {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
      {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
      {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
      {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
      {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
      {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
      {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
      {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
      {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
      {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  int row = 0;
  for (const auto& p : pairs) {
    ++row;
    // The published figures have four decimals.
    EXPECT_NEAR(DeltaE2000(p.first, p.second), p.delta_e, 0.5e-4) << "pair " << row;
    // Swapping the colours turns the sign of the lightness, chroma and hue differences, yet the
    // result must stay the same. This catches a slip in the hue wrap-around that shows in one
    // order only.
    EXPECT_NEAR(DeltaE2000(p.second, p.first), p.delta_e, 0.5e-4) << "pair " << row << " reversed";
  }
}

// The paper's severity-1.0 matrices, applied here by hand to the standard
// formula's linear values, with the clipping to the gamut.
Srgb ByHand(const std::array<std::array<double, 3>, 3>& m, int r, int g, int b) {
  // The matrices act on linear light, so each channel is decoded before the multiplication and
  // encoded again only after it.
  const double in[3] = {StandardDecode(r / 255.0), StandardDecode(g / 255.0),
                        StandardDecode(b / 255.0)};
  double out[3];
  for (int row = 0; row < 3; ++row) {
    const double sum = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
    // Clipping has to come before encoding. Pure red under protanopia gives -0.003882 in the blue
    // row, which would otherwise encode to about -0.05 instead of 0.
    out[row] = StandardEncode(std::clamp(sum, 0.0, 1.0));
  }
  return {out[0], out[1], out[2]};
}

TEST(ColourSimulation, DeficienciesApplyThePublishedMatricesInLinearRgb) {
  using M = std::array<std::array<double, 3>, 3>;
  // Each row here and in the two matrices below sums to 1 within 0.000001, so equal inputs give
  // equal outputs and greys are unchanged. A mistyped digit can be found by adding up the row.
  const M protan = {{{0.152286, 1.052583, -0.204868},
                     {0.114503, 0.786281, 0.099216},
                     {-0.003882, -0.048116, 1.051998}}};
  const M deutan = {{{0.367322, 0.860646, -0.227968},
                     {0.280085, 0.672501, 0.047413},
                     {-0.011820, 0.042940, 0.968881}}};
  const M tritan = {{{1.255528, -0.076749, -0.178779},
                     {-0.078411, 0.930809, 0.147602},
                     {0.004733, 0.691367, 0.303900}}};
  // Each vision is paired by hand with its matrix, so a library that mixes up two matrices fails.
  // Pure green under protanopia clips at both ends: 1.052583 comes down to 1 and -0.048116 goes up
  // to 0. The row 200, 60, 30 has three unequal channels, so swapped rows or columns show up too.
  const struct {
    Vision vision;
    const M* matrix;
    int r, g, b;
  } cases[] = {
      {Vision::kProtanopia, &protan, 255, 0, 0},  // a row clipped below 0
      {Vision::kProtanopia, &protan, 0, 255, 0},  // a row clipped above 1
      {Vision::kDeuteranopia, &deutan, 0, 255, 0},   {Vision::kDeuteranopia, &deutan, 200, 60, 30},
      {Vision::kTritanopia, &tritan, 0, 0, 255},     {Vision::kTritanopia, &tritan, 40, 180, 220},
      {Vision::kProtanopia, &protan, 255, 255, 255}, {Vision::kTritanopia, &tritan, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << VisionName(c.vision) << " " << c.r << " " << c.g << " " << c.b);
    const Srgb want = ByHand(*c.matrix, c.r, c.g, c.b);
    const Srgb got = Simulate({c.r / 255.0, c.g / 255.0, c.b / 255.0}, c.vision);
    EXPECT_NEAR(got.r, want.r, 1e-5);
    EXPECT_NEAR(got.g, want.g, 1e-5);
    EXPECT_NEAR(got.b, want.b, 1e-5);
  }
}

TEST(ColourSimulation, GreyscaleKeepsLightnessAlone) {
  // One saturated colour, one mixed colour and one that is already grey.
  for (const Srgb in : {Srgb{1, 0, 0}, Srgb{0.2, 0.6, 0.9}, Srgb{0.5, 0.5, 0.5}}) {
    const Srgb grey = Simulate(in, Vision::kGreyscale);
    EXPECT_DOUBLE_EQ(grey.r, grey.g);
    EXPECT_DOUBLE_EQ(grey.g, grey.b);
    const Lab seen = SrgbToLab(grey);
    // The grey has been encoded to sRGB and converted back to Lab, so lightness and neutrality are
    // held to 0.001 only.
    EXPECT_NEAR(seen.L, SrgbToLab(in).L, 1e-3);
    EXPECT_NEAR(seen.a, 0, 1e-3);
    EXPECT_NEAR(seen.b, 0, 1e-3);
    // SeenLab is held to more than Simulate: the same L* as the input to double precision, and a
    // and b exactly 0. Deriving it from Simulate's grey could bring back the small conversion
    // errors allowed above.
    const Lab exact = SeenLab(in, Vision::kGreyscale);
    EXPECT_DOUBLE_EQ(exact.L, SrgbToLab(in).L);
    EXPECT_EQ(exact.a, 0);
    EXPECT_EQ(exact.b, 0);
  }
}

// The expected levels check rounding in both directions: 26.88 goes up to 27 and 23.48 goes down
// to 23. Blue is 0 because its linear value is negative and is clipped.
TEST(ColourSimulation, LevelsAreTheSimulatedColourRoundedTo63) {
  // Red (63, 0, 0) seen by protanopia, by hand: linear 0.152286 and
  // 0.114503 encode to 0.4266 and 0.3727, that is levels 26.88 and 23.48.
  EXPECT_EQ(SimulateLevels(pal::MakeColour(63, 0, 0), Vision::kProtanopia),
            pal::MakeColour(27, 23, 0));
  // Greys must survive every vision in kVisionCycle unchanged. The 8-bit rounding in ToSrgb shifts
  // a level by at most 0.5 * 63 / 255, about 0.12 (32 becomes 32.12), which is too little to reach
  // the next level.
  for (int level : {0, 1, 17, 32, 62, 63}) {
    const pal::ColourValue grey = pal::MakeColour(level, level, level);
    for (Vision vision : kVisionCycle)
      EXPECT_EQ(SimulateLevels(grey, vision), grey) << VisionName(vision) << " " << level;
  }
  // Normal vision still has to reduce the value to the 6-bit grid and not hand it back untouched.
  // Each colour byte keeps its low six bits, so 0x42, 0x41 and 0x40 become red 2, green 1 and blue
  // 0, with red in the lowest byte, and the top byte 0x7F is dropped.
  EXPECT_EQ(SimulateLevels(0x7F404142, Vision::kNormal), pal::MakeColour(2, 1, 0));
}

TEST(ColourVisions, CycleFromNormalThroughEachAndBack) {
  Vision v = Vision::kNormal;
  // The order matters, since each name is compared after one more NextVision call. The fifth call
  // must arrive back at normal, so adding a vision to the cycle means adding its name here in the
  // same place.
  const char* names[] = {"deuteranopia", "protanopia", "tritanopia", "greyscale", "normal"};
  for (const char* name : names) {
    v = NextVision(v);
    EXPECT_EQ(VisionName(v), name);
  }
}

}  // namespace
}  // namespace colour
