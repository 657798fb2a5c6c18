#include "platform/graphics_screen.h"

#include <algorithm>

namespace plat {

void GraphicsScreen::Reset() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  registers_ = kStandardColours;
  ++version_;
}

void GraphicsScreen::SetRegister(int attr, ColourValue value) {
  registers_[attr & 15] = value;
  ++version_;
}

void GraphicsScreen::SetPixel(int x, int y, int attr) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  pixels_[y * kWidth + x] = static_cast<std::uint8_t>(std::min(attr, 15));
  ++version_;
}

}  // namespace plat
