/*
 * Converts between palettes of 13 packed six-bit colours and lists of 8-bit triples of any length.
 * HostOrder writes a palette out as 15 entries, and ThirteenOf recognises that shape and takes the
 * same 13 back. SelectionText describes the choice ThirteenOf makes, so their tests must stay in
 * step.
 */
#include "interchange/rgb_list.h"

namespace interchange {
namespace {

constexpr int kPaletteSize = pal::kPalColourCount;

// The size test comes first because front and back are undefined on an empty list. The ends are
// compared as six-bit levels, so channels of 0 to 2 count as black and 253 to 255 as white.
bool IsBetweenBlackAndWhite(const RgbList& list) {
  return list.size() == pal::kHostColourCount && FromRgb8(list.front()) == pal::kBlack &&
         FromRgb8(list.back()) == pal::kWhite;
}

}  // namespace

Rgb8 ToRgb8(ColourValue colour) {
  const auto value8 = [](int level) { return static_cast<std::uint8_t>(pal::Level8(level)); };
  return {value8(pal::RedOf(colour)), value8(pal::GreenOf(colour)), value8(pal::BlueOf(colour))};
}

ColourValue FromRgb8(Rgb8 rgb) {
  return pal::MakeColour(pal::Level6(rgb.r), pal::Level6(rgb.g), pal::Level6(rgb.b));
}

RgbList HostOrder(const PalColours& colours) {
  RgbList list;
  for (ColourValue colour : pal::HostOrder(colours)) list.push_back(ToRgb8(colour));
  return list;
}

std::size_t SampleIndex(int i, int samples, std::size_t n) {
  // Keeps n - 1 from wrapping and the division below from dividing by zero.
  if (samples <= 1 || n <= 1) return 0;
  const std::uint64_t span = n - 1;
  const std::uint64_t steps = static_cast<std::uint64_t>(samples - 1);
  // Adding half the divisor rounds to nearest: sample 6 of 13 over 256 entries is (6 x 255 x 2 +
  // 12) / 24 = 128, from 127.5.
  return static_cast<std::size_t>((static_cast<std::uint64_t>(i) * span * 2 + steps) / (2 * steps));
}

PalColours ThirteenOf(const RgbList& list) {
  PalColours colours{};
  const std::size_t from = IsBetweenBlackAndWhite(list) ? 1 : 0;
  for (int k = 0; k < kPaletteSize; ++k) {
    // Short lists repeat entries: two colours fill six places with the first and seven with the
    // second.
    const std::size_t at = list.size() == kPaletteSize || from == 1
                               ? from + static_cast<std::size_t>(k)
                               : SampleIndex(k, kPaletteSize, list.size());
    colours[static_cast<std::size_t>(k)] = FromRgb8(list[at]);
  }
  return colours;
}

std::string SelectionText(const RgbList& list) {
  if (IsBetweenBlackAndWhite(list)) return "the 13 colours between black and white";
  if (list.size() == kPaletteSize) return "its 13 colours";
  return "13 samples of its " + std::to_string(list.size()) +
         (list.size() == 1 ? " colour" : " colours");
}

}  // namespace interchange
