// What a person sees: the current mode's screen turned into 0x00RRGGBB
// pixels, with the pointer drawn on top (never into screen memory, so
// captures never contain it). Text mode gives 640 x 400 (80 x 50 cells of
// 8 x 8), graphics mode 640 x 480. Both back ends (the window's texture,
// the headless PNG) use it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class Machine;

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> xrgb;
};

void RenderFrame(const Machine& machine, Frame& frame);

// Writes the frame as an 8-bit RGB PNG; false when it cannot be written.
bool WritePng(const Frame& frame, const std::string& path);

}  // namespace plat
