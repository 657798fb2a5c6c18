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
#include "platform/precondition.h"

namespace plat {

// A captured rectangle of attributes (row-major, width * height).
struct PixelBlock {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// Registers of their own for the pixels of one rectangle (both corners
// included), in place of the screen's: a second view of the same
// attributes, such as a preview seen with another colour vision.
struct RegisterArea {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  std::array<ColourValue, 16> registers{};
  bool operator==(const RegisterArea&) const = default;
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
  // The areas that present their pixels through registers of their own;
  // none after Reset. A later area wins where two overlap.
  void SetRegisterAreas(std::vector<RegisterArea> areas);
  const std::vector<RegisterArea>& register_areas() const { return areas_; }

  // The attribute at (x, y), which must lie on the screen.
  std::uint8_t Pixel(int x, int y) const {
    PM_ASSERT(x >= 0 && x < kWidth && y >= 0 && y < kHeight);
    return pixels_[y * kWidth + x];
  }
  // Sets one pixel; off-screen points are ignored.
  void SetPixel(int x, int y, int attr);

  // Every primitive below draws attributes clamped to 0..15 (above 15 draws
  // as 15, below 0 as 0) and writes only the pixels that lie on the screen;
  // clipping never moves a pixel or shifts a style's phase.
  //
  // Line from (x1, y1) to (x2, y2), both ends included. With n the larger
  // of |x2 - x1| and |y2 - y1| (the major axis) and d the other, the line
  // has n + 1 pixels; pixel i (0..n) lies i steps along the major axis from
  // the first point and round(i * d / n) steps along the other, a half
  // rounding back towards the first point. Pixel i is drawn when bit
  // 15 - (i mod 16) of the style is set, so bit 15 decides the first pixel
  // and &HAAAA draws pixels 0, 2, 4, ... counted from the first point.
  void Line(int x1, int y1, int x2, int y2, int attr, std::uint16_t style = kSolid);
  // Outline of the rectangle with corners (x1, y1) and (x2, y2), given in
  // either order, the way BASIC's LINE ... ,B draws it: four straight runs,
  // each with both ends, and one style phase running on from run to run:
  //   1. along y2 from x2 to x1,   2. along y1 from x2 to x1,
  //   3. along x2 from the top y to the bottom y,
  //   4. along x1 from the top y to the bottom y.
  // So each corner is visited twice (once by a horizontal run, once by a
  // vertical one) and drawn if either visit falls on a set style bit; a
  // clear bit leaves the pixel as it was. With the solid style every
  // pixel of the outline is drawn.
  void Box(int x1, int y1, int x2, int y2, int attr, std::uint16_t style = kSolid);
  // Solid rectangle, both corners included, coordinates in either order,
  // clipped to the screen.
  void FillBox(int x1, int y1, int x2, int y2, int attr);
  // Fills with attr the 4-connected region of pixels not of the border
  // attribute that contains (x, y); the border is attr itself when border
  // < 0, and is clamped like attr otherwise. Pixels of attr inside the
  // region do not stop the fill. Nothing happens when (x, y) is off the
  // screen or of the border attribute. Runs without recursion.
  void FloodFill(int x, int y, int attr, int border = -1);
  // Copies the rectangle (x1, y1)-(x2, y2), both corners included and given
  // in either order, row by row from its top left. Pixels outside the
  // screen read as 0, so the block always has the rectangle's full size.
  // Throws std::length_error for a side longer than kMaxBlockSide.
  PixelBlock Capture(int x1, int y1, int x2, int y2) const;
  static constexpr int kMaxBlockSide = 1 << 16;
  // Puts a captured block back with its top left at (x, y), replacing the
  // pixels there; parts outside the screen are dropped. A block whose pixel
  // count does not match its size puts nothing.
  void Put(int x, int y, const PixelBlock& block);
  // Prints CP437 text at text row 1..60 and column 1..80: character k goes
  // to column col + k and fills its whole 8 x 8 cell, glyph pixels in attr
  // and the rest in 0. Characters outside columns 1..80, and all of a row
  // outside 1..60, are cut; nothing ever scrolls.
  void PrintText(int row, int col, std::string_view cp437, int attr);

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Changes whenever a pixel or a register may have changed: once per
  // primitive, register write or reset.
  std::uint64_t version() const { return version_; }

 private:
  void BoxRun(std::int64_t x, std::int64_t y, int step_x, int step_y, std::int64_t length,
              std::uint8_t colour, std::uint16_t style, std::int64_t& phase);

  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(kWidth * kHeight);
  std::array<ColourValue, 16> registers_{};
  std::vector<RegisterArea> areas_;
  std::uint64_t version_ = 0;
};

}  // namespace plat
