// Palette colours from CIELAB: a point on the line between two colours, and
// the palette levels nearest to a Lab colour, brought into the sRGB gamut
// by lowering its chroma at the same L* and hue.
#pragma once

#include "colour/colour_science.h"
#include "palette/palette_rules.h"

namespace colour {

// The Lab of a palette colour (its 6-bit levels as the display shows them).
Lab LabOfLevels(pal::ColourValue colour);
// The point at t (0 at first, 1 at second) of the straight line between.
Lab Between(const Lab& first, const Lab& second, double t);
// The colour itself when sRGB holds it, else the one of the largest chroma
// sRGB holds at its L* (clamped into 0..100) and hue, as encoded sRGB.
Srgb ClipKeepingLightness(const Lab& colour);
// The level 0..63 whose display value lies nearest an encoded value.
int NearestLevel(double encoded);
// The palette levels nearest to the gamut-clipped colour.
pal::ColourValue NearestLevels(const Lab& colour);

}  // namespace colour
