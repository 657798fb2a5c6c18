/*
 * Holds six colour maps as 13 samples of red, green and blue fractions each, and turns a chosen
 * one into palette colours. Five are literal tables; the grey one is computed when the whole table
 * is first asked for. A name goes through FindPreset, whose result must be checked for null, and
 * then to PresetColours, which rounds each channel to a six-bit level and packs the three into one
 * value. The table is constant once built, so callers share it by reference or pointer.
 */
#include "interchange/presets.h"

#include <algorithm>
#include <cmath>

#include "colour/colour_science.h"
#include "interchange/rgb_list.h"
#include "palette/palette_rules.h"

namespace interchange {
namespace {

// Runs once, while the table in Presets is being initialised. The result holds unrounded fractions
// like the literal maps, so the grey preset takes the same rounding path as they do.
std::array<MapSample, 13> LightnessGreys() {
  std::array<MapSample, 13> greys{};
  // Counting from 1 to 13 over a divisor of 14 leaves out both ends, 0 and 14, which would be pure
  // black and pure white; the host adds those two itself.
  for (int i = 1; i <= 13; ++i) {
    // The 100.0 keeps the division in floating point: i = 1 gives 7.14 and i = 7 gives exactly 50,
    // where integers would cut the first to 7.
    const double v = colour::GreyOfLightness(100.0 * i / 14);
    greys[static_cast<std::size_t>(i - 1)] = {v, v, v};
  }
  return greys;
}

// Goes from the fraction to six bits in one rounding, with no 8-bit step between. For example
// 0.267004 x 63 = 16.82 gives level 17.
int NearestLevel(double value) {
  // The clamp bounds the result to 0..63. MakeColour adds its arguments without masking, so a
  // larger level would spill into the bits above its own six.
  return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 63));
}

}  // namespace

// The colour maps' samples: entries 0, 21, 43, 64, 85, 106, 128, 149, 170,
// 191, 213, 234 and 255 of the 256-entry tables in matplotlib 3.6.3
// (lib/matplotlib/_cm_listed.py, as Debian's python3-matplotlib ships it),
// copied with the six decimals the tables give. viridis, magma, inferno and
// plasma are by Stefan van der Walt and Nathaniel J. Smith (magma, inferno and
// plasma with Eric Firing), dedicated to the public domain under CC0; cividis
// is by Jamie R. Nunez, Christopher R. Anderton and Ryan S. Renslow (PLOS ONE
// 13(7): e0199239, 2018) and comes with matplotlib under the Matplotlib
// licence. The tests recompute these samples from matplotlib when it is
// installed.
const std::array<Preset, 6>& Presets() {
  // Built on the first call and kept until the program ends, so references and pointers into it
  // stay valid. The size is fixed at six here and in the return type: a seventh entry needs both
  // changed, and a missing one would leave a preset with an empty name.
  static const std::array<Preset, 6> presets = {{
      {"viridis",
       "Viridis",
       {{
           {0.267004, 0.004874, 0.329415},  // 0
           {0.283229, 0.120777, 0.440584},  // 21
           {0.266580, 0.228262, 0.514349},  // 43
           {0.229739, 0.322361, 0.545706},  // 64
           {0.190631, 0.407061, 0.556089},  // 85
           {0.157729, 0.485932, 0.558013},  // 106
           {0.127568, 0.566949, 0.550556},  // 128
           {0.126326, 0.644107, 0.525311},  // 149
           {0.208030, 0.718701, 0.472873},  // 170
           {0.360741, 0.785964, 0.387814},  // 191
           {0.565498, 0.842430, 0.262877},  // 213
           {0.783315, 0.879285, 0.125405},  // 234
           {0.993248, 0.906157, 0.143936},  // 255
       }}},
      {"magma",
       "Magma",
       {{
           {0.001462, 0.000466, 0.013866},  // 0
           {0.060949, 0.044794, 0.176129},  // 21
           {0.178212, 0.066576, 0.379497},  // 43
           {0.316654, 0.071690, 0.485380},  // 64
           {0.445163, 0.122724, 0.506901},  // 85
           {0.575490, 0.169530, 0.503466},  // 106
           {0.716387, 0.214982, 0.475290},  // 128
           {0.846416, 0.272473, 0.421631},  // 149
           {0.944006, 0.377643, 0.365136},  // 170
           {0.985693, 0.528148, 0.379371},  // 191
           {0.997077, 0.690088, 0.471811},  // 213
           {0.994524, 0.841387, 0.598983},  // 234
           {0.987053, 0.991438, 0.749504},  // 255
       }}},
      {"inferno",
       "Inferno",
       {{
           {0.001462, 0.000466, 0.013866},  // 0
           {0.066331, 0.038504, 0.186962},  // 21
           {0.204209, 0.037632, 0.373238},  // 43
           {0.341500, 0.062325, 0.429425},  // 64
           {0.472328, 0.110547, 0.428334},  // 85
           {0.603139, 0.157151, 0.395891},  // 106
           {0.735683, 0.215906, 0.330245},  // 128
           {0.846709, 0.297559, 0.244113},  // 149
           {0.929644, 0.411479, 0.145367},  // 170
           {0.977092, 0.550850, 0.039050},  // 191
           {0.986175, 0.713153, 0.103863},  // 213
           {0.956834, 0.874129, 0.323974},  // 234
           {0.988362, 0.998364, 0.644924},  // 255
       }}},
      {"plasma",
       "Plasma",
       {{
           {0.050383, 0.029803, 0.527975},  // 0
           {0.227983, 0.016007, 0.604867},  // 21
           {0.368733, 0.002724, 0.650601},  // 43
           {0.494877, 0.011990, 0.657865},  // 64
           {0.610667, 0.090204, 0.619951},  // 85
           {0.710549, 0.182868, 0.550004},  // 106
           {0.798216, 0.280197, 0.469538},  // 128
           {0.869203, 0.374212, 0.396738},  // 149
           {0.928329, 0.472975, 0.326067},  // 170
           {0.971835, 0.580382, 0.254931},  // 191
           {0.993814, 0.704741, 0.183043},  // 213
           {0.984031, 0.835315, 0.142528},  // 234
           {0.940015, 0.975158, 0.131326},  // 255
       }}},
      {"cividis",
       "Cividis",
       {{
           {0.000000, 0.135112, 0.304751},  // 0
           {0.000000, 0.190950, 0.441085},  // 21
           {0.170362, 0.250707, 0.428325},  // 43
           {0.263738, 0.307831, 0.422789},  // 64
           {0.342246, 0.364939, 0.428559},  // 85
           {0.414992, 0.422937, 0.444578},  // 106
           {0.488697, 0.485318, 0.471008},  // 128
           {0.566802, 0.546715, 0.469988},  // 149
           {0.648222, 0.610553, 0.454801},  // 170
           {0.732422, 0.677364, 0.425717},  // 191
           {0.823729, 0.751101, 0.377043},  // 213
           {0.914407, 0.825522, 0.304348},  // 234
           {0.995737, 0.909344, 0.217772},  // 255
       }}},
      {"grey", "Grey_in_Lightness", LightnessGreys()},
  }};
  return presets;
}

// Compares the whole name exactly, case included, so "viridis" is found and "Viridis" is not. The
// pointer refers to the shared table and must not be deleted.
const Preset* FindPreset(std::string_view name) {
  // The loop variable has to be a reference: its address is returned, and a copy would be gone by
  // then.
  for (const Preset& preset : Presets())
    if (preset.name == name) return &preset;
  return nullptr;
}

// Sample k becomes element k, which is palette colour k + 1, so the map's first entry ends up as
// colour 1.
PalColours PresetColours(const Preset& preset) {
  PalColours colours{};
  // The bound is the palette's size, while the samples have their own literal 13; the two must
  // stay equal or this reads past the samples.
  for (std::size_t k = 0; k < colours.size(); ++k) {
    const MapSample& s = preset.samples[k];
    // The first viridis sample gives levels 17, 0 and 21, packed as 17 + 256 x 0 + 65536 x 21 =
    // 1376273.
    colours[k] = pal::MakeColour(NearestLevel(s.r), NearestLevel(s.g), NearestLevel(s.b));
  }
  return colours;
}

}  // namespace interchange
