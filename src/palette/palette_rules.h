// The palette's basic rules, the one place every floor takes them from.
//
// A colour value is what a palette register holds and a palette file
// stores: red + 256 * green + 65536 * blue, each a six-bit level 0..63. A
// register takes six bits of each level (kLevelMask); bits above them are
// kept in the file but never shown. Six-bit levels become 8-bit values as
// level x 255 / 63 rounded (the VGA DAC's view; no level falls on a half)
// and come back as value x 63 / 255 rounded, so every level survives the
// round trip. A palette is 13 colours; the host shows it as 15: black,
// colours 1 to 13, then white.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pal {

using ColourValue = std::int32_t;

constexpr ColourValue MakeColour(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}
constexpr int RedOf(ColourValue v) {
  return v & 63;
}
constexpr int GreenOf(ColourValue v) {
  return (v >> 8) & 63;
}
constexpr int BlueOf(ColourValue v) {
  return (v >> 16) & 63;
}

// The six bits a palette register takes of each level of a colour value.
inline constexpr ColourValue kLevelMask = 0x3F3F3F;
inline constexpr ColourValue kBlack = MakeColour(0, 0, 0);
inline constexpr ColourValue kWhite = MakeColour(63, 63, 63);

// A six-bit level 0..63 as an 8-bit value, and an 8-bit value 0..255 as the
// nearest six-bit level.
constexpr int Level8(int level) {
  return (level * 255 + 31) / 63;
}
constexpr int Level6(int value8) {
  return (value8 * 63 + 127) / 255;
}

inline constexpr int kPalColourCount = 13;
using PalColours = std::array<ColourValue, kPalColourCount>;  // colours 1..13

// Black, colours 1 to 13 as a register shows them (kLevelMask), white.
inline constexpr int kHostColourCount = kPalColourCount + 2;
using HostColours = std::array<ColourValue, kHostColourCount>;
constexpr HostColours HostOrder(const PalColours& colours) {
  HostColours host{};
  host.front() = kBlack;
  for (std::size_t k = 0; k < colours.size(); ++k) host[k + 1] = colours[k] & kLevelMask;
  host.back() = kWhite;
  return host;
}

}  // namespace pal
