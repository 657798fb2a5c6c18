// Colour science written out from the published formulas, independent of
// the program's Little CMS code, for tests to check the program against:
// sRGB (IEC 61966-2-1) to CIELAB against the D65 white, back again with the
// chroma lowered at the same L* where sRGB cannot hold the colour,
// CIEDE2000 (Sharma, Wu and Dalal 2005), and the deficiency matrices of
// Machado, Oliveira and Fernandes (2009) with greyscale as L* alone.
#pragma once

#include <array>
#include <cstdint>

namespace reference {

struct Lab {
  double L = 0;
  double a = 0;
  double b = 0;
};
using Rgb = std::array<double, 3>;  // encoded sRGB 0..1

enum class Seen { kNormal, kProtanopia, kDeuteranopia, kTritanopia, kGreyscale };
inline constexpr std::array<Seen, 5> kAllSeen = {
    Seen::kNormal, Seen::kProtanopia, Seen::kDeuteranopia, Seen::kTritanopia, Seen::kGreyscale};

// The encoded sRGB of palette levels (red + 256 green + 65536 blue, 0..63).
Rgb OfLevels(std::int32_t colour);
Lab ToLab(const Rgb& encoded);
// The colour, or the one of the largest chroma sRGB holds at its L* and hue.
Rgb FromLabClipped(const Lab& lab);
// The display value of each level 0..63 nearest to the encoded value, and
// whether a neighbouring level lies within `slack` of the same distance.
struct NearestLevel {
  int level = 0;
  int other = -1;  // -1 when the choice is clear
};
NearestLevel Nearest(double encoded, double slack);
double DeltaE2000(const Lab& x, const Lab& y);
// The sRGB colour a reader with that vision sees for the palette colour
// (greyscale: the grey of its L*).
Rgb SeenRgb(std::int32_t colour, Seen seen);
// Its Lab (greyscale: exactly L*, 0, 0).
Lab SeenLab(std::int32_t colour, Seen seen);

}  // namespace reference
