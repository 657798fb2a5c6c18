// Colours of the emulated VGA.
//
// A ColourValue is what a palette register holds (palette/palette_rules.h).
// The text screen uses the fixed 16-colour text palette; the graphics
// screen starts with the standard 16-colour defaults in its registers.
#pragma once

#include <array>
#include <cstdint>

#include "palette/palette_rules.h"

namespace plat {

using pal::BlueOf;
using pal::ColourValue;
using pal::GreenOf;
using pal::MakeColour;
using pal::RedOf;

// 0x00RRGGBB for a six-bit colour, as the VGA DAC shows it.
constexpr std::uint32_t ToRgb(ColourValue v) {
  auto scale = [](int level) { return static_cast<std::uint32_t>(pal::Level8(level)); };
  return scale(RedOf(v)) << 16 | scale(GreenOf(v)) << 8 | scale(BlueOf(v));
}

// The standard 16 colours, as six-bit levels. They are both the text colours
// 0..15 and the graphics screen's register defaults (attribute 15 white).
inline constexpr std::array<ColourValue, 16> kStandardColours = {
    MakeColour(0, 0, 0),    MakeColour(0, 0, 42),   MakeColour(0, 42, 0),   MakeColour(0, 42, 42),
    MakeColour(42, 0, 0),   MakeColour(42, 0, 42),  MakeColour(42, 21, 0),  MakeColour(42, 42, 42),
    MakeColour(21, 21, 21), MakeColour(21, 21, 63), MakeColour(21, 63, 21), MakeColour(21, 63, 63),
    MakeColour(63, 21, 21), MakeColour(63, 21, 63), MakeColour(63, 63, 21), MakeColour(63, 63, 63)};

}  // namespace plat
