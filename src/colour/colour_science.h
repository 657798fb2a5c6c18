// How a palette colour is seen: its sRGB value, its CIELAB (D65) lightness
// and coordinates, the CIEDE2000 difference between two colours, and the
// colour as a reader with a colour-vision deficiency (or a grey print)
// sees it. Lab and the difference come from Little CMS 2.
//
// A palette level 0..63 becomes an 8-bit value as the display shows it
// (pal::Level8), then an sRGB value 0..1. Deficiencies use
// the Machado, Oliveira and Fernandes (2009) matrices at severity 1.0,
// applied to linear RGB and clipped to 0..1; greyscale keeps L* alone.
#pragma once

#include <array>
#include <string_view>

#include "palette/palette_rules.h"

namespace colour {

// Encoded sRGB, each channel 0..1.
struct Srgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

struct Lab {
  double L = 0;
  double a = 0;
  double b = 0;
};

enum class Vision { kNormal, kDeuteranopia, kProtanopia, kTritanopia, kGreyscale };

// In the order the viewer steps through them.
inline constexpr std::array<Vision, 5> kVisionCycle = {Vision::kNormal, Vision::kDeuteranopia,
                                                       Vision::kProtanopia, Vision::kTritanopia,
                                                       Vision::kGreyscale};

// Lower-case name: "normal", "deuteranopia", ..., "greyscale".
std::string_view VisionName(Vision vision);
Vision NextVision(Vision vision);

// The colour's 8-bit values (pal::Level8) as sRGB 0..1 (each value / 255).
Srgb ToSrgb(pal::ColourValue colour);

// The sRGB transfer function and its inverse (IEC 61966-2-1).
double SrgbToLinear(double encoded);
double LinearToSrgb(double linear);

// CIELAB relative to the D65 white (sRGB white is L* 100, a* = b* = 0).
Lab SrgbToLab(const Srgb& colour);
// The sRGB colour of a Lab colour, as Little CMS gives it; outside the gamut
// a channel may lie outside 0..1 or be clipped (lab_levels.h brings it in).
Srgb LabToSrgb(const Lab& colour);
// The sRGB value (0..1) of the neutral grey of lightness L* (0..100).
double GreyOfLightness(double lightness);
// CIEDE2000 with kL = kC = kH = 1.
double DeltaE2000(const Lab& first, const Lab& second);

// What a reader with that vision sees, as an sRGB colour in the gamut.
Srgb Simulate(const Srgb& colour, Vision vision);
// The Lab of the simulated colour; for greyscale exactly (L*, 0, 0).
Lab SeenLab(const Srgb& colour, Vision vision);
// The simulated colour as palette levels, each rounded to 0..63.
pal::ColourValue SimulateLevels(pal::ColourValue colour, Vision vision);

}  // namespace colour
