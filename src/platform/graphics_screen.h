// The 640 x 480, 16-colour graphics screen: one attribute 0..15 per pixel and
// 16 palette registers holding ColourValues. The picture a person sees is
// every pixel's attribute looked up in the registers at present time, so a
// register change recolours its pixels in the next frame without a redraw.
//
// Text uses an 80 x 60 grid of 8 x 8 cells: row r covers y 8(r-1)..8r-1 and
// column c covers x 8(c-1)..8c-1. Each primitive's exact pixel rule is stated
// at its declaration. Attributes above 15 draw as 15; pixels outside the
// screen are never written.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/colour.h"

namespace plat {

// A captured rectangle of attributes (row-major, width * height).
struct PixelBlock {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

class GraphicsScreen {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr int kTextRows = 60;
  static constexpr int kTextCols = 80;
  static constexpr std::uint16_t kSolid = 0xFFFF;

  GraphicsScreen() { Reset(); }

  // Clears every pixel to attribute 0 and loads the standard 16 colours
  // into the registers (what switching to the graphics mode does).
  void Reset();

  void SetRegister(int attr, ColourValue value);
  ColourValue Register(int attr) const { return registers_[attr & 15]; }
  const std::array<ColourValue, 16>& registers() const { return registers_; }

  std::uint8_t Pixel(int x, int y) const { return pixels_[y * kWidth + x]; }
  void SetPixel(int x, int y, int attr);

  // Line from (x1, y1) to (x2, y2), both ends included (Bresenham, stepping
  // from the first point). The style's bit 15 decides the first pixel, bit
  // 14 the second and so on, repeating every 16 pixels.
  void Line(int x1, int y1, int x2, int y2, int attr, std::uint16_t style = kSolid);
  // Outline of the rectangle with corners (x1, y1) and (x2, y2), in either
  // order; the style runs on through the four sides.
  void Box(int x1, int y1, int x2, int y2, int attr, std::uint16_t style = kSolid);
  // Solid rectangle, both corners included, coordinates in either order,
  // clipped to the screen.
  void FillBox(int x1, int y1, int x2, int y2, int attr);
  // Fills the 4-connected region around (x, y) of pixels that are not of
  // the border attribute (attr itself when border < 0).
  void FloodFill(int x, int y, int attr, int border = -1);
  // Copies the rectangle (x1, y1)-(x2, y2), both corners included.
  PixelBlock Capture(int x1, int y1, int x2, int y2) const;
  // Puts a captured block back with its top left at (x, y), replacing the
  // pixels there; parts outside the screen are dropped.
  void Put(int x, int y, const PixelBlock& block);
  // Prints CP437 text at text row 1..60 and column 1..80: every character
  // fills its whole 8 x 8 cell, glyph pixels in attr and the rest in 0.
  // Text past column 80 is cut; nothing ever scrolls.
  void PrintText(int row, int col, std::string_view cp437, int attr);

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Changes whenever a pixel or a register may have changed.
  std::uint64_t version() const { return version_; }

 private:
  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(kWidth * kHeight);
  std::array<ColourValue, 16> registers_{};
  std::uint64_t version_ = 0;
};

}  // namespace plat
