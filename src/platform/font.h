// The 256 glyphs of code page 437 at 8 x 8 pixels, embedded at build time
// from a Debian console font (see tools/font_embed.cpp). Row 0 is the top;
// bit 7 of a row byte is the leftmost pixel.
#pragma once

#include <cstdint>

namespace plat {

extern const std::uint8_t kFont8x8[256][8];

}  // namespace plat
