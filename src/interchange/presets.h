// Palettes of published perceptual colour maps, and a perceptual grey.
//
// viridis, magma, inferno, plasma and cividis are the colour maps' 256-entry
// tables sampled at 13 evenly spaced points, first entry to last (entry
// SampleIndex(i, 13, 256)); only those 13 samples are kept here (presets.cpp
// names their origin and licence). grey is 13 greys evenly spaced in CIE L*
// strictly between black (L* 0) and white (L* 100): L* = 100 i / 14 for i = 1
// to 13, through the sRGB curve. Levels are the nearest six-bit levels.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/palette_file.h"

namespace interchange {

struct MapSample {
  double r, g, b;  // 0..1, as the published table gives them
};

struct Preset {
  std::string_view name;
  std::string_view description;  // stored form
  std::array<MapSample, 13> samples;
};

// viridis, magma, inferno, plasma, cividis, grey.
const std::array<Preset, 6>& Presets();
const Preset* FindPreset(std::string_view name);
PalColours PresetColours(const Preset& preset);

}  // namespace interchange
