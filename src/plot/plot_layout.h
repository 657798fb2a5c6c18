// Where a panel's parts lie, in pixels of the PNG at 1x from the panel's top
// left corner; a contact sheet puts panel (row, column) at (column *
// kPanelWidth, row * kPanelHeight). The vision rows follow the report's
// order: normal, protanopia, deuteranopia, tritanopia, greyscale.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "colour/palette_contrast.h"

namespace plot {

inline constexpr int kPanelWidth = 640;
inline constexpr int kPanelHeight = 624;

inline constexpr int kSwatchLeft = 112;
inline constexpr int kSwatchWidth = 32;  // 15 swatches end at x 592

// The L* chart: 0 at its bottom, 100 at its top, one pixel per unit.
inline constexpr int kLightnessTop = 64;
inline constexpr int kLightnessHeight = 100;

// Each vision: a strip of swatches, and under it the 14 differences as bars
// centred on the border between the two colours, rising from the chart's
// bottom.
inline constexpr int kVisionsTop = 192;
inline constexpr int kVisionPitch = 84;
inline constexpr int kStripHeight = 28;
inline constexpr int kBarsGap = 4;
inline constexpr int kBarsHeight = 42;
inline constexpr int kBarWidth = 10;

// Colours as 0xRRGGBB: the smallest difference of each vision and a step
// where L* falls are drawn in the mark colour, the other bars in the bar
// colour, the --min-delta-e guide in the guide colour.
inline constexpr unsigned kMarkColour = 0xD62728;
inline constexpr unsigned kBarColour = 0x8C8C8C;
inline constexpr unsigned kGuideColour = 0x1F77B4;

struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

constexpr Box SwatchBox(int vision_row, int index) {
  return {kSwatchLeft + kSwatchWidth * index, kVisionsTop + kVisionPitch * vision_row, kSwatchWidth,
          kStripHeight};
}

constexpr double SwatchCentreX(int index) {
  return kSwatchLeft + kSwatchWidth * index + kSwatchWidth / 2.0;
}

constexpr double LightnessY(double lightness) {
  return kLightnessTop + kLightnessHeight - lightness * kLightnessHeight / 100.0;
}

// The bars' chart of one vision: bar `step` spans x BarLeft(step) ..
// BarLeft(step) + kBarWidth - 1.
constexpr Box BarsBox(int vision_row) {
  return {kSwatchLeft, kVisionsTop + kVisionPitch * vision_row + kStripHeight + kBarsGap,
          kSwatchWidth * colour::kShadeColours, kBarsHeight};
}

constexpr int BarLeft(int step) {
  return kSwatchLeft + kSwatchWidth * (step + 1) - kBarWidth / 2;
}

// The difference at the top of every bar chart of a picture, so that the
// panels of a contact sheet compare: the largest difference or the guide,
// whichever is higher, up to a multiple of 10.
template <typename Panels>
double BarsTop(const Panels& panels, std::optional<double> guide) {
  double top = guide.value_or(0);
  for (const auto& panel : panels)
    for (const colour::VisionContrast& v : panel.contrast.visions)
      for (double d : v.neighbour_delta_e) top = std::max(top, d);
  return std::max(10.0, std::ceil(top / 10.0) * 10.0);
}

// The height in pixels of a bar for difference `d` under `top`.
constexpr double BarHeight(double d, double top) {
  return d * kBarsHeight / top;
}

}  // namespace plot
