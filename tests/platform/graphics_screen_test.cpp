#include "platform/graphics_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/font.h"

namespace plat {
namespace {

constexpr int kW = GraphicsScreen::kWidth;
constexpr int kH = GraphicsScreen::kHeight;

// Rows y0..y1 of columns x0..x1, one hex digit per pixel.
std::vector<std::string> Picture(const GraphicsScreen& g, int x0, int y0, int x1, int y1) {
  std::vector<std::string> rows;
  for (int y = y0; y <= y1; ++y) {
    std::string row;
    for (int x = x0; x <= x1; ++x) row += "0123456789ABCDEF"[g.Pixel(x, y)];
    rows.push_back(row);
  }
  return rows;
}

int CountOf(const GraphicsScreen& g, int attr) {
  int count = 0;
  for (auto p : g.pixels()) count += p == attr;
  return count;
}

using Rows = std::vector<std::string>;

TEST(GraphicsLine, StyleRunsFromTheFirstPointInBothDirections) {
  const struct {
    int x1, y1, x2, y2;
    std::uint16_t style;
    const char* row;  // y = 1, x = 0..19
  } cases[] = {
      {2, 1, 9, 1, 0xAAAA, "00F0F0F0F00000000000"},   // every other pixel, starting with the first
      {9, 1, 2, 1, 0xAAAA, "000F0F0F0F0000000000"},   // right to left: the first pixel is x = 9
      {0, 1, 19, 1, 0xF000, "FFFF000000000000FFFF"},  // the style repeats every 16 pixels
      {19, 1, 0, 1, 0xF000, "FFFF000000000000FFFF"},  // 20 pixels: phase 0..3 and 16..19
      {3, 1, 8, 1, 0x5555, "0000F0F0F00000000000"},   // bit 15 clear: the first pixel is skipped
      {4, 1, 4, 1, 0x8000, "0000F000000000000000"},   // a single point is pixel 0
      {4, 1, 4, 1, 0x7FFF, "00000000000000000000"},
      {0, 1, 19, 1, GraphicsScreen::kSolid, "FFFFFFFFFFFFFFFFFFFF"},
  };
  for (const auto& c : cases) {
    GraphicsScreen g;
    g.Line(c.x1, c.y1, c.x2, c.y2, 15, c.style);
    EXPECT_EQ(Picture(g, 0, 1, 19, 1), Rows{c.row}) << c.x1 << "," << c.x2 << " " << c.style;
    EXPECT_EQ(Picture(g, 0, 0, 19, 0), Rows{"00000000000000000000"});
  }
}

TEST(GraphicsLine, MinorStepsRoundToNearestWithHalvesBackTowardsTheStart) {
  // (0,0)-(4,2): offsets 0, .5, 1, 1.5, 2 round to 0, 0, 1, 1, 2 from the first point.
  GraphicsScreen forward;
  forward.Line(0, 0, 4, 2, 15);
  EXPECT_EQ(Picture(forward, 0, 0, 4, 2), (Rows{"FF000", "00FF0", "0000F"}));
  // Drawn the other way, the halves round back towards (4,2).
  GraphicsScreen backward;
  backward.Line(4, 2, 0, 0, 15);
  EXPECT_EQ(Picture(backward, 0, 0, 4, 2), (Rows{"F0000", "0FF00", "000FF"}));
  // A steep line: y is the major axis, x offsets 0, .4, .8, 1.2, 1.6, 2.
  GraphicsScreen steep;
  steep.Line(0, 0, 2, 5, 15);
  EXPECT_EQ(Picture(steep, 0, 0, 2, 5), (Rows{"F00", "F00", "0F0", "0F0", "00F", "00F"}));
  // The style follows the pixels of a diagonal too.
  GraphicsScreen styled;
  styled.Line(3, 3, 0, 0, 15, 0xAAAA);
  EXPECT_EQ(Picture(styled, 0, 0, 3, 3), (Rows{"0000", "0F00", "0000", "000F"}));
}

TEST(GraphicsLine, RandomLinesHaveOnePixelPerMajorStepAndBothEnds) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> xs(0, kW - 1), ys(0, kH - 1);
  for (int trial = 0; trial < 200; ++trial) {
    const int x1 = xs(rng), y1 = ys(rng), x2 = xs(rng), y2 = ys(rng);
    GraphicsScreen g;
    g.Line(x1, y1, x2, y2, 9);
    const bool x_major = std::abs(x2 - x1) >= std::abs(y2 - y1);
    const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    ASSERT_EQ(CountOf(g, 9), n + 1) << x1 << "," << y1 << " " << x2 << "," << y2;
    EXPECT_EQ(g.Pixel(x1, y1), 9);
    EXPECT_EQ(g.Pixel(x2, y2), 9);
    std::vector<int> per_major(x_major ? kW : kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (g.Pixel(x, y) == 9) {
          ++per_major[x_major ? x : y];
          EXPECT_GE(x_major ? y : x, std::min(x_major ? y1 : x1, x_major ? y2 : x2));
          EXPECT_LE(x_major ? y : x, std::max(x_major ? y1 : x1, x_major ? y2 : x2));
        }
    for (int m = std::min(x_major ? x1 : y1, x_major ? x2 : y2);
         m <= std::max(x_major ? x1 : y1, x_major ? x2 : y2); ++m)
      ASSERT_EQ(per_major[m], 1);
  }
}

// Draws a shape partly off the screen and again moved fully onto it: every
// visible pixel of the first must match the moved one, style phase included.
void ExpectClipsLikeMoved(const std::function<void(GraphicsScreen&, int, int)>& draw, int dx,
                          int dy) {
  GraphicsScreen clipped, moved;
  draw(clipped, 0, 0);
  draw(moved, dx, dy);
  ASSERT_GT(CountOf(moved, 12), 0);
  int mismatches = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int mx = x + dx, my = y + dy;
      const bool inside = mx >= 0 && my >= 0 && mx < kW && my < kH;
      mismatches += clipped.Pixel(x, y) != (inside ? moved.Pixel(mx, my) : 0);
    }
  EXPECT_EQ(mismatches, 0);
  EXPECT_LT(CountOf(clipped, 12), CountOf(moved, 12));  // something was clipped
}

TEST(GraphicsClipping, LinesAndBoxesKeepTheirPhaseAtEveryEdge) {
  const struct {
    const char* what;
    std::function<void(GraphicsScreen&, int, int)> draw;
    int dx, dy;
  } cases[] = {
      {"line off the left",
       [](GraphicsScreen& g, int dx, int dy) {
         g.Line(-5 + dx, 10 + dy, 20 + dx, 10 + dy, 12, 0xAAAA);
       },
       10, 0},
      {"line off the top",
       [](GraphicsScreen& g, int dx, int dy) {
         g.Line(10 + dx, -7 + dy, 30 + dx, 12 + dy, 12, 0xE4C8);
       },
       0, 10},
      {"line off the right and bottom",
       [](GraphicsScreen& g, int dx, int dy) {
         g.Line(630 + dx, 470 + dy, 650 + dx, 485 + dy, 12, 0xAAAA);
       },
       -20, -10},
      {"steep line leaving bottom left",
       [](GraphicsScreen& g, int dx, int dy) {
         g.Line(5 + dx, 470 + dy, -12 + dx, 490 + dy, 12, 0x9F31);
       },
       15, -15},
      {"box over the top left",
       [](GraphicsScreen& g, int dx, int dy) {
         g.Box(-3 + dx, -2 + dy, 6 + dx, 5 + dy, 12, 0xAAAA);
       },
       5, 5},
      {"box over the bottom right",
       [](GraphicsScreen& g, int dx, int dy) {
         g.Box(635 + dx, 478 + dy, 645 + dx, 470 + dy, 12, 0xC3A5);
       },
       -10, -10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectClipsLikeMoved(c.draw, c.dx, c.dy);
  }
}

TEST(GraphicsClipping, FarOffScreenCoordinatesDrawOnlyTheVisiblePart) {
  GraphicsScreen g;
  g.Line(-2000000000, 5, 2000000000, 5, 3);
  EXPECT_EQ(CountOf(g, 3), kW);
  g.Line(-10, -10, -1, 400, 4);  // entirely left of the screen
  g.Box(-50, -50, -1, -1, 4);
  g.FillBox(kW, 0, kW + 10, 10, 4);
  EXPECT_EQ(CountOf(g, 4), 0);
}

TEST(GraphicsBox, SolidOutlineWithCornersInEitherOrder) {
  const Rows expected = {"0000000", "0FFFFF0", "0F000F0", "0F000F0", "0FFFFF0", "0000000"};
  for (auto [x1, y1, x2, y2] : {std::array{1, 1, 5, 4}, {5, 4, 1, 1}, {1, 4, 5, 1}, {5, 1, 1, 4}}) {
    GraphicsScreen g;
    g.Box(x1, y1, x2, y2, 15);
    EXPECT_EQ(Picture(g, 0, 0, 6, 5), expected) << x1 << "," << y1 << " " << x2 << "," << y2;
  }
}

TEST(GraphicsBox, StyleRunsBottomThenTopFromTheSecondXThenBothSidesDownwards) {
  // Box (0,0)-(3,2) visits 14 pixels: phases 0..3 along y = 2 from x = 3 to 0,
  // 4..7 along y = 0 from x = 3 to 0, 8..10 down x = 3, 11..13 down x = 0.
  const struct {
    int x1, y1, x2, y2;
    std::uint16_t style;
    Rows picture;
  } cases[] = {
      {0, 0, 3, 2, 0xE000, {"0000", "0000", "0FFF"}},
      {0, 0, 3, 2, 0x0E00, {"0FFF", "0000", "0000"}},
      {0, 0, 3, 2, 0x00C0, {"000F", "000F", "0000"}},
      {0, 0, 3, 2, 0x0018, {"F000", "F000", "0000"}},
      {0, 0, 3, 2, 0x0004, {"0000", "0000", "F000"}},
      {0, 0, 3, 2, 0x0003, {"0000", "0000", "0000"}},  // phases 14 and 15 are never reached
      {0, 0, 3, 2, 0xAAAA, {"0F0F", "F000", "0F0F"}},
      // From the other corner the runs start at x = 0 along y = 0, then y = 2.
      {3, 2, 0, 0, 0xE000, {"FFF0", "0000", "0000"}},
      {3, 2, 0, 0, 0x0E00, {"0000", "0000", "FFF0"}},
      {3, 2, 0, 0, 0x00C0, {"F000", "F000", "0000"}},
      {3, 2, 0, 0, 0xAAAA, {"F0F0", "000F", "F0F0"}},
  };
  for (const auto& c : cases) {
    GraphicsScreen g;
    g.Box(c.x1, c.y1, c.x2, c.y2, 15, c.style);
    EXPECT_EQ(Picture(g, 0, 0, 3, 2), c.picture)
        << c.x1 << "," << c.y1 << " " << std::hex << c.style;
  }
  // A clear bit leaves the pixel alone; a corner lit by either visit stays lit.
  GraphicsScreen over;
  over.FillBox(0, 0, 3, 2, 7);
  over.Box(0, 0, 3, 2, 15, 0xAAAA);
  EXPECT_EQ(Picture(over, 0, 0, 3, 2), (Rows{"7F7F", "F777", "7F7F"}));
}

TEST(GraphicsBox, FrameAboveTheTopEdgeDrawsItsVisibleSides) {
  GraphicsScreen g;
  g.Box(11, -1, 63, 479, 1);
  EXPECT_EQ(Picture(g, 10, 0, 13, 0), (Rows{"0100"}));
  EXPECT_EQ(Picture(g, 61, 0, 64, 0), (Rows{"0010"}));
  EXPECT_EQ(Picture(g, 10, 479, 64, 479)[0], "0" + std::string(53, '1') + "0");
  EXPECT_EQ(CountOf(g, 1), 2 * 480 + 51);  // two full sides and the bottom between them
}

TEST(GraphicsFillBox, BothCornersIncludedInEitherOrderAndClipped) {
  GraphicsScreen g;
  g.FillBox(5, 3, 2, 1, 6);
  EXPECT_EQ(Picture(g, 1, 0, 6, 4), (Rows{"000000", "066660", "066660", "066660", "000000"}));
  EXPECT_EQ(CountOf(g, 6), 12);

  GraphicsScreen top;
  top.FillBox(8, -1, 10, 1, 2);  // top y = -1: rows 0 and 1 are drawn
  EXPECT_EQ(Picture(top, 7, 0, 11, 2), (Rows{"02220", "02220", "00000"}));

  GraphicsScreen corner;
  corner.FillBox(700, 500, 630, 470, 5);
  EXPECT_EQ(CountOf(corner, 5), 10 * 10);
  EXPECT_EQ(corner.Pixel(639, 479), 5);
  EXPECT_EQ(corner.Pixel(629, 479), 0);
}

TEST(GraphicsFloodFill, FillsInsideABorderOfAnotherAttribute) {
  GraphicsScreen g;
  g.Box(2, 2, 8, 6, 1);
  g.SetPixel(4, 4, 4);  // already the fill attribute: passed over
  g.SetPixel(5, 4, 9);  // another attribute: filled over
  g.SetPixel(0, 0, 9);  // outside: untouched
  g.FloodFill(5, 3, 4, 1);
  EXPECT_EQ(Picture(g, 0, 0, 9, 7), (Rows{"9000000000", "0000000000", "0011111110", "0014444410",
                                          "0014444410", "0014444410", "0011111110", "0000000000"}));
}

TEST(GraphicsFloodFill, BorderDefaultsToTheFillAttributeAndStopsAtItself) {
  GraphicsScreen g;
  g.Box(1, 1, 4, 4, 15);
  g.SetPixel(2, 2, 7);
  g.FloodFill(3, 3, 15);
  EXPECT_EQ(Picture(g, 0, 0, 5, 5),
            (Rows{"000000", "0FFFF0", "0FFFF0", "0FFFF0", "0FFFF0", "000000"}));

  // Starting on the border attribute, or off the screen, fills nothing.
  GraphicsScreen blank;
  blank.FloodFill(300, 140, 0);
  blank.FloodFill(-1, 5, 3);
  blank.FloodFill(5, kH, 3);
  EXPECT_EQ(CountOf(blank, 0), kW * kH);
}

TEST(GraphicsFloodFill, IsFourConnectedSoADiagonalLineHoldsIt) {
  GraphicsScreen g;
  g.Box(0, 0, 20, 20, 1);
  g.Line(0, 0, 20, 20, 1);
  g.FloodFill(15, 5, 4, 1);
  for (int y = 1; y < 20; ++y)
    for (int x = 1; x < 20; ++x)
      ASSERT_EQ(g.Pixel(x, y), x > y ? 4 : x == y ? 1 : 0) << x << "," << y;
  EXPECT_EQ(g.Pixel(21, 5), 0);
}

TEST(GraphicsFloodFill, FillsAScreenWideSerpentineWithoutRecursion) {
  // Walls at every even x, open alternately at the bottom and at the top:
  // one path of 307,200 - walls pixels that winds through the whole screen.
  GraphicsScreen g;
  int walls = 0;
  for (int x = 2; x < kW; x += 2) {
    const bool open_at_bottom = (x / 2) % 2 == 1;
    g.Line(x, open_at_bottom ? 0 : 1, x, open_at_bottom ? kH - 2 : kH - 1, 5);
    walls += kH - 1;
  }
  g.FloodFill(0, 0, 3, 5);
  EXPECT_EQ(CountOf(g, 3), kW * kH - walls);
  EXPECT_EQ(CountOf(g, 0), 0);
}

TEST(GraphicsFloodFill, RandomClosedBordersAreFilledExactly) {
  // The region is a chain of overlapping boxes (so 4-connected), outlined in
  // the border attribute; every other pixel holds random noise that is not
  // the border. The fill must cover the region exactly and change nothing else.
  std::mt19937 rng(2024);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int trial = 0; trial < 40; ++trial) {
    const int border = uniform(0, 15), fill = uniform(0, 15);
    std::vector<bool> region(kW * kH);
    int x0 = uniform(120, 250), y0 = uniform(120, 200);
    for (int box = uniform(1, 6); box > 0; --box) {
      const int x1 = x0 + uniform(0, 40), y1 = y0 + uniform(0, 40);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) region[y * kW + x] = true;
      x0 = uniform(x0, x1);  // the next box starts inside this one
      y0 = uniform(y0, y1);
    }
    GraphicsScreen g;
    for (int y = 50; y < 450; ++y)
      for (int x = 50; x < 550; ++x) {
        if (region[y * kW + x]) continue;
        bool touches = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) touches |= region[(y + dy) * kW + x + dx];
        g.SetPixel(x, y, touches ? border : (border + uniform(1, 15)) % 16);
      }
    int seed = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (region[y * kW + x]) {
          g.SetPixel(x, y, (border + uniform(1, 15)) % 16);
          if (seed < 0 || uniform(0, 50) == 0) seed = y * kW + x;
        }
    const std::vector<std::uint8_t> before = g.pixels();
    g.FloodFill(seed % kW, seed / kW, fill, border);
    int wrong = 0;
    for (int i = 0; i < kW * kH; ++i) wrong += g.pixels()[i] != (region[i] ? fill : before[i]);
    ASSERT_EQ(wrong, 0) << "trial " << trial;
  }
}

TEST(GraphicsCapturePut, RoundTripsAndReplacesPixels) {
  GraphicsScreen g;
  for (int y = 10; y <= 13; ++y)
    for (int x = 20; x <= 22; ++x) g.SetPixel(x, y, (x + y) % 16);
  const PixelBlock block = g.Capture(22, 13, 20, 10);  // corners in either order
  EXPECT_EQ(block.width, 3);
  EXPECT_EQ(block.height, 4);
  EXPECT_EQ(block.pixels, g.Capture(20, 10, 22, 13).pixels);
  ASSERT_EQ(block.pixels.size(), 12u);
  EXPECT_EQ(block.pixels[0], 30 % 16);
  EXPECT_EQ(block.pixels[11], 35 % 16);

  g.FillBox(100, 100, 110, 110, 9);
  g.Put(101, 102, block);  // zeros replace too
  EXPECT_EQ(g.Capture(101, 102, 103, 105).pixels, block.pixels);
  EXPECT_EQ(Picture(g, 100, 101, 104, 102), (Rows{"99999", "9EF09"}));
}

TEST(GraphicsCapturePut, OffScreenPartsReadAsZeroAndAreDroppedOnPut) {
  GraphicsScreen g;
  g.FillBox(0, 0, 3, 3, 7);
  const PixelBlock block = g.Capture(-2, -1, 1, 1);
  EXPECT_EQ(block.width, 4);
  EXPECT_EQ(block.height, 3);
  EXPECT_EQ(block.pixels, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 7, 7, 0, 0, 7, 7}));

  GraphicsScreen target;
  target.Put(-2, -1, block);  // back where it came from: the visible part returns
  EXPECT_EQ(Picture(target, 0, 0, 2, 2), (Rows{"770", "770", "000"}));
  target.Put(638, 478, block);  // over the bottom right corner
  EXPECT_EQ(Picture(target, 637, 478, 639, 479), (Rows{"000", "000"}));
  target.Put(637, 477, block);
  EXPECT_EQ(Picture(target, 637, 477, 639, 479), (Rows{"000", "007", "007"}));

  PixelBlock broken{2, 2, {1, 2, 3}};
  target.Put(300, 300, broken);
  EXPECT_EQ(target.Pixel(300, 300), 0);
  EXPECT_THROW(g.Capture(0, 0, GraphicsScreen::kMaxBlockSide, 0), std::length_error);
}

TEST(GraphicsText, EachCharacterFillsItsWholeCell) {
  GraphicsScreen g;
  g.FillBox(0, 0, 639, 479, 9);
  g.PrintText(2, 3, "A ", 14);
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx) {
      const bool ink = (kFont8x8['A'][gy] >> (7 - gx)) & 1;
      ASSERT_EQ(g.Pixel(16 + gx, 8 + gy), ink ? 14 : 0) << gx << "," << gy;
      ASSERT_EQ(g.Pixel(24 + gx, 8 + gy), 0);  // a space erases its cell
    }
  EXPECT_EQ(g.Pixel(15, 8), 9);
  EXPECT_EQ(g.Pixel(32, 8), 9);
  EXPECT_EQ(g.Pixel(16, 7), 9);
  EXPECT_EQ(g.Pixel(16, 16), 9);
}

TEST(GraphicsText, CutsAtColumn80AndNeverScrolls) {
  GraphicsScreen g;
  g.PrintText(60, 79, "\xDB\xDB\xDB", 15);  // full blocks at 79 and 80; the third is cut
  EXPECT_EQ(CountOf(g, 15), 2 * 64);
  EXPECT_EQ(g.Pixel(624, 472), 15);
  EXPECT_EQ(g.Pixel(639, 479), 15);
  g.PrintText(0, 1, "\xDB", 15);
  g.PrintText(61, 1, "\xDB", 15);
  EXPECT_EQ(CountOf(g, 15), 2 * 64);
  g.PrintText(1, 0, "\xDB\xDB", 4);  // column 0 is cut; the next character lands in column 1
  EXPECT_EQ(CountOf(g, 4), 64);
  EXPECT_EQ(g.Pixel(0, 0), 4);
  EXPECT_EQ(g.Pixel(8, 0), 0);
}

TEST(GraphicsAttributes, AboveFifteenDrawsAsFifteenInEveryPrimitive) {
  const struct {
    const char* what;
    std::function<void(GraphicsScreen&, int)> draw;
  } cases[] = {
      {"pixel", [](GraphicsScreen& g, int a) { g.SetPixel(10, 10, a); }},
      {"line", [](GraphicsScreen& g, int a) { g.Line(10, 10, 12, 10, a); }},
      {"box", [](GraphicsScreen& g, int a) { g.Box(10, 10, 12, 12, a); }},
      {"filled box", [](GraphicsScreen& g, int a) { g.FillBox(10, 10, 12, 12, a); }},
      {"flood fill", [](GraphicsScreen& g, int a) { g.FloodFill(10, 10, a, 1); }},
      {"text", [](GraphicsScreen& g, int a) { g.PrintText(2, 2, "\xDB", a); }},
      {"put",
       [](GraphicsScreen& g, int a) {
         g.Put(10, 10, PixelBlock{1, 1, {static_cast<std::uint8_t>(a)}});
       }},
  };
  for (const auto& c : cases) {
    for (const auto& [attr, shown] : {std::pair{16, 15}, {99, 15}, {255, 15}}) {
      GraphicsScreen g;
      g.FillBox(0, 0, 100, 100, 7);
      c.draw(g, attr);
      EXPECT_EQ(g.Pixel(10, 10), shown) << c.what << " " << attr;
    }
  }
}

TEST(GraphicsVersion, EveryPrimitiveAndRegisterWriteChangesIt) {
  const std::function<void(GraphicsScreen&)> changes[] = {
      [](GraphicsScreen& g) { g.SetPixel(1, 1, 2); },
      [](GraphicsScreen& g) { g.Line(0, 0, 5, 5, 2); },
      [](GraphicsScreen& g) { g.Box(0, 0, 5, 5, 2); },
      [](GraphicsScreen& g) { g.FillBox(0, 0, 5, 5, 2); },
      [](GraphicsScreen& g) { g.FloodFill(100, 100, 2); },
      [](GraphicsScreen& g) { g.Put(0, 0, g.Capture(10, 10, 12, 12)); },
      [](GraphicsScreen& g) { g.PrintText(1, 1, "x", 2); },
      [](GraphicsScreen& g) { g.SetRegister(3, 0x3F); },
      [](GraphicsScreen& g) { g.Reset(); },
  };
  for (const auto& change : changes) {
    GraphicsScreen g;
    const auto before = g.version();
    change(g);
    EXPECT_NE(g.version(), before);
  }
}

}  // namespace
}  // namespace plat
