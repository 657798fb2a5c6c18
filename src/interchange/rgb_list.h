// Colours as other programs exchange them: 8-bit RGB triples in a list, and
// the rules between such a list and a palette of 13 six-bit colours.
//
// Levels and the host's order are the palette's own rules
// (palette/palette_rules.h): six-bit levels become 8-bit values and come
// back through pal::Level8 and pal::Level6; a colour value's components are
// taken as the display takes them (six bits each).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/palette_file.h"
#include "palette/palette_rules.h"

namespace interchange {

struct Rgb8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb8&, const Rgb8&) = default;
};
using RgbList = std::vector<Rgb8>;

Rgb8 ToRgb8(ColourValue colour);
ColourValue FromRgb8(Rgb8 rgb);

// Black, colours 1 to 13, white (pal::HostOrder).
RgbList HostOrder(const PalColours& colours);

// The index of sample i (0-based) of `samples` evenly spaced over n entries,
// first to last, nearest entry (halves away from the start).
std::size_t SampleIndex(int i, int samples, std::size_t n);

// The 13 colours of a palette made from a non-empty list: from 15 whose
// first is black and last white, the 13 between; from exactly 13, those;
// from any other number, 13 samples (SampleIndex).
PalColours ThirteenOf(const RgbList& list);
// How ThirteenOf chose, for a message: "the 13 colours between black and
// white", "its 13 colours" or "13 samples of its 256 colours".
std::string SelectionText(const RgbList& list);

}  // namespace interchange
