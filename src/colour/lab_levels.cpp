#include "colour/lab_levels.h"

#include <algorithm>
#include <cmath>

namespace colour {

namespace {

// Little CMS may clip where sRGB cannot hold a colour, so a colour counts as
// held when its clipped sRGB value comes back as the same Lab.
bool Holds(const Lab& colour, Srgb& encoded) {
  constexpr double kOut = 1e-6;
  encoded = LabToSrgb(colour);
  const Srgb clipped = {std::clamp(encoded.r, 0.0, 1.0), std::clamp(encoded.g, 0.0, 1.0),
                        std::clamp(encoded.b, 0.0, 1.0)};
  const bool inside = std::abs(clipped.r - encoded.r) < kOut &&
                      std::abs(clipped.g - encoded.g) < kOut &&
                      std::abs(clipped.b - encoded.b) < kOut;
  encoded = clipped;
  if (!inside) return false;
  const Lab back = SrgbToLab(clipped);
  return std::abs(back.L - colour.L) < 0.01 && std::abs(back.a - colour.a) < 0.01 &&
         std::abs(back.b - colour.b) < 0.01;
}

}  // namespace

Lab LabOfLevels(pal::ColourValue colour) {
  return SrgbToLab(ToSrgb(colour));
}

Lab Between(const Lab& first, const Lab& second, double t) {
  return {first.L + (second.L - first.L) * t, first.a + (second.a - first.a) * t,
          first.b + (second.b - first.b) * t};
}

Srgb ClipKeepingLightness(const Lab& colour) {
  const double lightness = std::clamp(colour.L, 0.0, 100.0);
  Srgb encoded;
  if (Holds({lightness, colour.a, colour.b}, encoded)) return encoded;
  // The chroma scale between a held one (low) and one not held (high).
  double low = 0;
  double high = 1;
  Srgb best;
  Holds({lightness, 0, 0}, best);
  for (int i = 0; i < 40; ++i) {
    const double mid = (low + high) / 2;
    if (Holds({lightness, colour.a * mid, colour.b * mid}, encoded)) {
      low = mid;
      best = encoded;
    } else {
      high = mid;
    }
  }
  return best;
}

int NearestLevel(double encoded) {
  const double value = std::clamp(encoded, 0.0, 1.0) * 255;
  int best = 0;
  for (int level = std::max(0, static_cast<int>(value * 63 / 255) - 1);
       level <= std::min(63, static_cast<int>(value * 63 / 255) + 2); ++level)
    if (std::abs(pal::Level8(level) - value) < std::abs(pal::Level8(best) - value)) best = level;
  return best;
}

pal::ColourValue NearestLevels(const Lab& colour) {
  const Srgb encoded = ClipKeepingLightness(colour);
  return pal::MakeColour(NearestLevel(encoded.r), NearestLevel(encoded.g), NearestLevel(encoded.b));
}

}  // namespace colour
