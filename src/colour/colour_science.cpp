/*
 * Converts between 6-bit palette colours, encoded sRGB, linear light and Lab, measures CIEDE2000
 * differences and simulates how a colour looks under each vision. The conversions share one Little
 * CMS engine, built on first use, whose construction throws if a curve or transform is lacking.
 * The colour-blind simulations decode to linear light, apply a 3x3 matrix and encode again, while
 * greyscale keeps only L*.
 */
#include "colour/colour_science.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace colour {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, for linear RGB.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
// Each row sums to 1 within rounding, so greys stay grey. The negative entries can push saturated
// colours outside 0 to 1, which is why Simulate clips the sums.
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};

// The D65 white of sRGB (x 0.3127, y 0.3290), Y = 1.
cmsCIEXYZ D65White() {
  const cmsCIExyY white_xyy = {0.3127, 0.3290, 1.0};
  cmsCIEXYZ white;
  cmsxyY2XYZ(&white, &white_xyy);
  return white;
}

// The Little CMS objects, built once. Its sRGB profile maps to the D50
// connection space (Bradford-adapted), so XYZ is adapted back to D65
// before Lab is taken against the D65 white.
class Engine {
 public:
  Engine() : white_(D65White()) {
    // Parametric type 4 takes gamma, a, b, c and d in this order: (a * x + b) ^ gamma from d
    // upwards and c * x below it. The encoding curve is the numeric inverse of this one, so this
    // one must be built first.
    const cmsFloat64Number srgb_params[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    decode_.reset(cmsBuildParametricToneCurve(nullptr, 4, srgb_params));
    if (decode_) encode_.reset(cmsReverseToneCurve(decode_.get()));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE xyz = cmsCreateXYZProfile();
    if (srgb && xyz) {
      to_xyz_ =
          cmsCreateTransform(srgb, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC,
                             cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
      from_xyz_ =
          cmsCreateTransform(xyz, TYPE_XYZ_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                             cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
    }
    // The transforms do not need the profiles once they are created, so the handles are closed
    // here, also when only one of the two could be opened.
    if (srgb) cmsCloseProfile(srgb);
    if (xyz) cmsCloseProfile(xyz);
    // No Engine exists with a missing handle, so the methods below use them without checking.
    if (!decode_ || !encode_ || !to_xyz_ || !from_xyz_)
      throw std::runtime_error("Little CMS could not build the sRGB transform");
  }
  ~Engine() {
    cmsDeleteTransform(to_xyz_);
    cmsDeleteTransform(from_xyz_);
  }
  // A copy would delete the same transforms a second time.
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  double Decode(double encoded) const {
    return cmsEvalToneCurveFloat(decode_.get(), static_cast<cmsFloat32Number>(encoded));
  }
  double Encode(double linear) const {
    return cmsEvalToneCurveFloat(encode_.get(), static_cast<cmsFloat32Number>(linear));
  }

  Lab ToLab(const Srgb& colour) const {
    const double rgb[3] = {colour.r, colour.g, colour.b};
    cmsCIEXYZ d50;
    // TYPE_XYZ_DBL is three doubles, the layout of cmsCIEXYZ, so the struct is passed as the pixel
    // itself; the 1 is the pixel count.
    cmsDoTransform(to_xyz_, rgb, &d50, 1);
    cmsCIEXYZ d65;
    cmsAdaptToIlluminant(&d65, cmsD50_XYZ(), &white_, &d50);
    cmsCIELab lab;
    cmsXYZ2Lab(&white_, &lab, &d65);
    return {lab.L, lab.a, lab.b};
  }

  // Runs ToLab's steps backwards. It does no clipping of its own, so a caller that needs
  // components within 0 to 1 must clip them.
  Srgb FromLab(const Lab& colour) const {
    const cmsCIELab lab = {colour.L, colour.a, colour.b};
    cmsCIEXYZ d65;
    cmsLab2XYZ(&white_, &d65, &lab);
    cmsCIEXYZ d50;
    cmsAdaptToIlluminant(&d50, &white_, cmsD50_XYZ(), &d65);
    double rgb[3] = {0, 0, 0};
    cmsDoTransform(from_xyz_, &d50, rgb, 1);
    return {rgb[0], rgb[1], rgb[2]};
  }

  // Y of the D65 colour whose Lab is (L*, 0, 0): its linear grey level.
  double GreyOfLightness(double lightness) const {
    // The white has Y = 1, so Y is already a linear level from 0 to 1: L* 50 gives (66 / 116) ^ 3,
    // about 0.184.
    const cmsCIELab lab = {lightness, 0, 0};
    cmsCIEXYZ xyz;
    cmsLab2XYZ(&white_, &xyz, &lab);
    return xyz.Y;
  }

 private:
  struct CurveFree {
    void operator()(cmsToneCurve* curve) const { cmsFreeToneCurve(curve); }
  };
  cmsCIEXYZ white_;
  std::unique_ptr<cmsToneCurve, CurveFree> decode_;
  std::unique_ptr<cmsToneCurve, CurveFree> encode_;
  cmsHTRANSFORM to_xyz_ = nullptr;
  cmsHTRANSFORM from_xyz_ = nullptr;
};

const Engine& TheEngine() {
  // The static is built at the first call, safely across threads; if the constructor throws, the
  // next call tries again.
  static const Engine engine;
  return engine;
}

const Matrix& MatrixOf(Vision vision) {
  // Normal vision and greyscale have no matrix and would fall to the tritanopia case, so callers
  // must deal with them first, as Simulate does.
  switch (vision) {
    case Vision::kProtanopia:
      return kProtanopia;
    case Vision::kDeuteranopia:
      return kDeuteranopia;
    default:
      return kTritanopia;
  }
}

double Clip(double value) {
  return std::clamp(value, 0.0, 1.0);
}

int ToLevel(double encoded) {
  // Rounds to the nearest of the 64 levels: 0.5 * 63 = 31.5 gives 32.
  return static_cast<int>(std::lround(Clip(encoded) * 63));
}

}  // namespace

std::string_view VisionName(Vision vision) {
  switch (vision) {
    case Vision::kNormal:
      return "normal";
    case Vision::kDeuteranopia:
      return "deuteranopia";
    case Vision::kProtanopia:
      return "protanopia";
    case Vision::kTritanopia:
      return "tritanopia";
    case Vision::kGreyscale:
      return "greyscale";
  }
  return "normal";
}

Vision NextVision(Vision vision) {
  // The last entry wraps round to the first. The vision passed in must be one of the cycle's
  // entries, since the step starts from where it is found.
  const auto at = std::find(kVisionCycle.begin(), kVisionCycle.end(), vision);
  const auto next = at + 1;
  return next == kVisionCycle.end() ? kVisionCycle.front() : *next;
}

Srgb ToSrgb(pal::ColourValue colour) {
  return {pal::Level8(pal::RedOf(colour)) / 255.0, pal::Level8(pal::GreenOf(colour)) / 255.0,
          pal::Level8(pal::BlueOf(colour)) / 255.0};
}

double SrgbToLinear(double encoded) {
  return TheEngine().Decode(encoded);
}
double LinearToSrgb(double linear) {
  return TheEngine().Encode(linear);
}

Lab SrgbToLab(const Srgb& colour) {
  return TheEngine().ToLab(colour);
}

Srgb LabToSrgb(const Lab& colour) {
  return TheEngine().FromLab(colour);
}

double GreyOfLightness(double lightness) {
  // The inner clip keeps the curve's input in range and the outer one its result. L* 50 becomes a
  // linear 0.184 and then an encoded level of about 0.466.
  return Clip(LinearToSrgb(Clip(TheEngine().GreyOfLightness(lightness))));
}

double DeltaE2000(const Lab& first, const Lab& second) {
  const cmsCIELab one = {first.L, first.a, first.b};
  const cmsCIELab two = {second.L, second.a, second.b};
  return cmsCIE2000DeltaE(&one, &two, 1.0, 1.0, 1.0);
}

Srgb Simulate(const Srgb& colour, Vision vision) {
  if (vision == Vision::kNormal) return colour;
  if (vision == Vision::kGreyscale) {
    const double grey = GreyOfLightness(SrgbToLab(colour).L);
    return {grey, grey, grey};
  }
  // The matrices are defined for linear RGB, so the encoded components must be decoded before they
  // are mixed.
  const std::array<double, 3> linear = {SrgbToLinear(colour.r), SrgbToLinear(colour.g),
                                        SrgbToLinear(colour.b)};
  const Matrix& m = MatrixOf(vision);
  std::array<double, 3> seen{};
  for (int row = 0; row < 3; ++row) {
    double sum = 0;
    for (int col = 0; col < 3; ++col) sum += m[row][col] * linear[col];
    seen[row] = Clip(LinearToSrgb(Clip(sum)));
  }
  return {seen[0], seen[1], seen[2]};
}

Lab SeenLab(const Srgb& colour, Vision vision) {
  // Taking L* directly avoids a trip through an encoded grey and back, and leaves a and b exactly
  // 0.
  if (vision == Vision::kGreyscale) return {SrgbToLab(colour).L, 0, 0};
  return SrgbToLab(Simulate(colour, vision));
}

pal::ColourValue SimulateLevels(pal::ColourValue colour, Vision vision) {
  // Normal vision only masks the value to its level bits, so no conversion can shift a level; the
  // other visions are rounded back to the 6-bit grid.
  if (vision == Vision::kNormal) return colour & pal::kLevelMask;
  const Srgb seen = Simulate(ToSrgb(colour), vision);
  return pal::MakeColour(ToLevel(seen.r), ToLevel(seen.g), ToLevel(seen.b));
}

}  // namespace colour
