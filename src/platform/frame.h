// What a person sees: the current mode's screen turned into 0x00RRGGBB
// pixels, with the pointer drawn on top (never into screen memory, so
// captures never contain it). Text mode gives 640 x 400 (80 x 50 cells of
// 8 x 8), graphics mode 640 x 480. Both back ends (the window's texture,
// the headless PNG) use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Machine;

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> xrgb;
};

void RenderFrame(const Machine& machine, Frame& frame);

// Writes the frame as a PNG: a palette PNG of 1, 2, 4 or 8 bits per pixel,
// unfiltered, when it has at most 256 colours, else 8-bit RGB; false when it
// cannot be written.
bool WritePng(const Frame& frame, const std::string& path);
// The same PNG as bytes in memory; nullopt when libpng fails.
std::optional<std::string> PngBytes(const Frame& frame);

// Pictures made elsewhere: a PNG of any colour type and depth, decoded to
// 8-bit RGB (an alpha channel is dropped, not blended). nullopt, with the
// reason in `problem`, for bytes that are not a PNG libpng can read or a
// picture of more than kMaxDecodedPixels.
inline constexpr std::uint64_t kMaxDecodedPixels = 16u * 1024 * 1024;
std::optional<Frame> DecodePng(std::string_view bytes, std::string& problem);

}  // namespace plat
