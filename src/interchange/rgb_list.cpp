#include "interchange/rgb_list.h"

#include "platform/colour.h"

namespace interchange {
namespace {

constexpr int kPaletteSize = 13;

int Level6(int value8) {
  return (value8 * 63 + 127) / 255;
}

bool IsBetweenBlackAndWhite(const RgbList& list) {
  return list.size() == kPaletteSize + 2 && FromRgb8(list.front()) == 0 &&
         FromRgb8(list.back()) == plat::MakeColour(63, 63, 63);
}

}  // namespace

Rgb8 ToRgb8(ColourValue colour) {
  const std::uint32_t rgb = plat::ToRgb(colour);
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

ColourValue FromRgb8(Rgb8 rgb) {
  return plat::MakeColour(Level6(rgb.r), Level6(rgb.g), Level6(rgb.b));
}

RgbList HostOrder(const PalColours& colours) {
  RgbList list{ToRgb8(0)};
  for (ColourValue colour : colours) list.push_back(ToRgb8(colour));
  list.push_back(ToRgb8(plat::MakeColour(63, 63, 63)));
  return list;
}

std::size_t SampleIndex(int i, int samples, std::size_t n) {
  if (samples <= 1 || n <= 1) return 0;
  const std::uint64_t span = n - 1;
  const std::uint64_t steps = static_cast<std::uint64_t>(samples - 1);
  return static_cast<std::size_t>((static_cast<std::uint64_t>(i) * span * 2 + steps) / (2 * steps));
}

PalColours ThirteenOf(const RgbList& list) {
  PalColours colours{};
  const std::size_t from = IsBetweenBlackAndWhite(list) ? 1 : 0;
  for (int k = 0; k < kPaletteSize; ++k) {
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
