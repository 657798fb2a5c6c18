/*
 * Converts colours between 6-bit levels, encoded RGB, linear RGB and Lab, simulates
 * colour-deficient sight and measures colour differences. Matrices work on linear values, so ToLab
 * and SeenRgb decode first, and results are encoded again at the end. SeenLab builds on SeenRgb
 * except for greyscale. No state is kept between calls.
 */
#include "reference_colour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace reference {

namespace {

// The D65 white. The rows of kToXyz sum to these values (0.4124564 + 0.3575761 + 0.1804375 =
// 0.95047), so linear (1, 1, 1) lands on it.
constexpr double kWhite[3] = {0.95047, 1.0, 1.08883};
constexpr double kToXyz[3][3] = {{0.4124564, 0.3575761, 0.1804375},
                                 {0.2126729, 0.7151522, 0.0721750},
                                 {0.0193339, 0.1191920, 0.9503041}};
constexpr double kFromXyz[3][3] = {{3.2404542, -1.5371385, -0.4985314},
                                   {-0.9692660, 1.8760108, 0.0415560},
                                   {0.0556434, -0.2040259, 1.0572252}};
using Matrix = double[3][3];
// In this matrix and the next two each row sums to 1 within rounding, so greys stay grey.
constexpr Matrix kProtanopia = {{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}};
constexpr Matrix kDeuteranopia = {{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}};
constexpr Matrix kTritanopia = {{1.255528, -0.076749, -0.178779},
                                {-0.078411, 0.930809, 0.147602},
                                {0.004733, 0.691367, 0.303900}};

double Decode(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
double Encode(double v) {
  return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}
double F(double t) {
  // The two branches meet at the limit: for t = 216/24389 both the cube root and the line give
  // 6/29.
  return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
}
double FInverse(double f) {
  return f * f * f > 216.0 / 24389 ? f * f * f : (116 * f - 16) * 27 / 24389;
}

Rgb Times(const Matrix& m, const Rgb& v) {
  Rgb out{};
  for (int i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return out;
}

// Linear RGB of a Lab colour, without clipping.
Rgb LinearOf(const Lab& lab) {
  const double fy = (lab.L + 16) / 116;
  const Rgb xyz = {kWhite[0] * FInverse(fy + lab.a / 500), kWhite[1] * FInverse(fy),
                   kWhite[2] * FInverse(fy - lab.b / 200)};
  return Times(kFromXyz, xyz);
}

bool Inside(const Rgb& linear) {
  // The slack of 1e-9 forgives rounding at the edges; Encoded clamps whatever it lets through.
  return std::all_of(linear.begin(), linear.end(),
                     [](double v) { return v >= -1e-9 && v <= 1 + 1e-9; });
}

Rgb Encoded(const Rgb& linear) {
  Rgb out{};
  for (int i = 0; i < 3; ++i) out[i] = Encode(std::clamp(linear[i], 0.0, 1.0));
  return out;
}

int EightBit(int level) {
  // Rounds to the nearest step: level 32 is 129.52 and becomes 130, level 63 becomes 255.
  return static_cast<int>(std::lround(level * 255.0 / 63));
}

}  // namespace

// Red sits in the lowest byte, then green and blue; the mask drops the top two bits of each byte.
// 0x00003F gives (1, 0, 0).
Rgb OfLevels(std::int32_t colour) {
  return {EightBit(colour & 63) / 255.0, EightBit((colour >> 8) & 63) / 255.0,
          EightBit((colour >> 16) & 63) / 255.0};
}

Lab ToLab(const Rgb& encoded) {
  const Rgb xyz = Times(kToXyz, {Decode(encoded[0]), Decode(encoded[1]), Decode(encoded[2])});
  const double fx = F(xyz[0] / kWhite[0]), fy = F(xyz[1] / kWhite[1]), fz = F(xyz[2] / kWhite[2]);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Rgb FromLabClipped(const Lab& lab) {
  const double lightness = std::clamp(lab.L, 0.0, 100.0);
  if (Inside(LinearOf({lightness, lab.a, lab.b})))
    return Encoded(LinearOf({lightness, lab.a, lab.b}));
  // Bisects for the largest chroma scale that still fits. One factor for a and b keeps hue and
  // lightness; low is the side taken as fitting, high the side that does not. For a grey the scale
  // changes nothing, and the clamp in Encoded settles the result.
  double low = 0, high = 1;
  for (int i = 0; i < 60; ++i) {
    const double mid = (low + high) / 2;
    (Inside(LinearOf({lightness, lab.a * mid, lab.b * mid})) ? low : high) = mid;
  }
  return Encoded(LinearOf({lightness, lab.a * low, lab.b * low}));
}

NearestLevel Nearest(double encoded, double slack) {
  const double value = encoded * 255;
  NearestLevel n;
  // The strict comparison keeps the lower of two equally near levels. An encoded 0.5 is 127.5,
  // midway between 125 (level 31) and 130 (level 32): 31 is chosen, and 32 becomes `other` even
  // with no slack.
  for (int level = 1; level <= 63; ++level)
    if (std::abs(EightBit(level) - value) < std::abs(EightBit(n.level) - value)) n.level = level;
  const double best = std::abs(EightBit(n.level) - value);
  for (int level : {n.level - 1, n.level + 1})
    if (level >= 0 && level <= 63 && std::abs(EightBit(level) - value) - best <= slack * 255)
      n.other = level;
  return n;
}

double DeltaE2000(const Lab& x, const Lab& y) {
  using std::atan2, std::cos, std::exp, std::pow, std::sin, std::sqrt;
  constexpr double kPi = std::numbers::pi;
  const auto deg = [](double r) { return r * 180 / kPi; };
  const auto rad = [](double d) { return d * kPi / 180; };
  const double c1 = sqrt(x.a * x.a + x.b * x.b), c2 = sqrt(y.a * y.a + y.b * y.b);
  const double cbar7 = pow((c1 + c2) / 2, 7);
  // Near 0.5 for weak chroma and near 0 for strong, so mainly the a values of near-greys are
  // stretched.
  const double g = 0.5 * (1 - sqrt(cbar7 / (cbar7 + pow(25.0, 7))));
  const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
  const double cp1 = sqrt(a1 * a1 + x.b * x.b), cp2 = sqrt(a2 * a2 + y.b * y.b);
  const auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = deg(atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(x.b, a1), h2 = hue(y.b, a2);
  const double dl = y.L - x.L, dc = cp2 - cp1;
  double dh = 0;
  // A grey has no hue: dh stays 0, and hbar below stays the plain sum, which is the other colour's
  // hue.
  if (cp1 * cp2 != 0) {
    dh = h2 - h1;
    // Takes the short way round the circle: from 350 to 10 degrees, -340 becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dhh = 2 * sqrt(cp1 * cp2) * sin(rad(dh / 2));
  const double lbar = (x.L + y.L) / 2, cbar = (cp1 + cp2) / 2;
  double hbar = h1 + h2;
  if (cp1 * cp2 != 0) {
    // The mean must also lie on the short arc: 350 and 10 average to 0, not 180.
    if (std::abs(h1 - h2) <= 180)
      hbar = (h1 + h2) / 2;
    else
      hbar = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * cos(rad(hbar - 30)) + 0.24 * cos(rad(2 * hbar)) +
                   0.32 * cos(rad(3 * hbar + 6)) - 0.20 * cos(rad(4 * hbar - 63));
  const double dtheta = 30 * exp(-pow((hbar - 275) / 25, 2));
  const double rc = 2 * sqrt(pow(cbar, 7) / (pow(cbar, 7) + pow(25.0, 7)));
  const double sl = 1 + 0.015 * pow(lbar - 50, 2) / sqrt(20 + pow(lbar - 50, 2));
  const double sc = 1 + 0.045 * cbar, sh = 1 + 0.015 * cbar * t;
  // Couples chroma and hue differences, most strongly around a mean hue of 275 degrees, where
  // dtheta peaks at 30.
  const double rt = -sin(rad(2 * dtheta)) * rc;
  return sqrt(pow(dl / sl, 2) + pow(dc / sc, 2) + pow(dhh / sh, 2) + rt * (dc / sc) * (dhh / sh));
}

Rgb SeenRgb(std::int32_t colour, Seen seen) {
  const Rgb encoded = OfLevels(colour);
  if (seen == Seen::kNormal) return encoded;
  if (seen == Seen::kGreyscale) return FromLabClipped({ToLab(encoded).L, 0, 0});
  const Matrix& m = seen == Seen::kProtanopia     ? kProtanopia
                    : seen == Seen::kDeuteranopia ? kDeuteranopia
                                                  : kTritanopia;
  return Encoded(Times(m, {Decode(encoded[0]), Decode(encoded[1]), Decode(encoded[2])}));
}

Lab SeenLab(std::int32_t colour, Seen seen) {
  // Skips the way through RGB, so a and b are exactly 0 and the lightness is not rounded or
  // clipped.
  if (seen == Seen::kGreyscale) return {ToLab(OfLevels(colour)).L, 0, 0};
  return ToLab(SeenRgb(colour, seen));
}

}  // namespace reference
