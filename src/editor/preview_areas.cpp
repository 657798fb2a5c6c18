// The two preview areas: a 31 x 31 grid of blocks coloured by the height of
// a fixed cone, seen from above, as the host's 3-D graph would show it on a
// black and on a white background, each with a colour key and grey
// placeholders for the graph's ticks and labels. Every block and key box is
// drawn in attributes 2..15, so both previews follow each later colour
// change through the registers alone.
#include "editor/preview_areas.h"

#include <cmath>

#include "editor/editor_geometry.h"
#include "editor/editor_screen.h"

namespace editor {

namespace {

constexpr int kGrid = 31;
constexpr int kTopLevel = 14;
constexpr std::uint16_t kDotted = 0x7777;

// The height of the cone at block (i, j): the products and the result are
// held in single precision, as the levels depend on their rounding.
float SurfaceZ(int i, int j) {
  const float a = static_cast<float>(5.0L * std::fabs(12.3f - static_cast<long double>(i)));
  const float b = static_cast<float>(4.0L * std::fabs(18.7f - static_cast<long double>(j)));
  return static_cast<float>(
      std::sqrt(static_cast<long double>(a) * a + static_cast<long double>(b) * b));
}

struct SurfaceRange {
  float zmin = 0;
  float zmax = 0;
};

SurfaceRange MeasureSurface() {
  SurfaceRange r{SurfaceZ(1, 1), SurfaceZ(1, 1)};
  for (int i = 1; i <= kGrid; ++i) {
    for (int j = 1; j <= kGrid; ++j) {
      const float z = SurfaceZ(i, j);
      if (z < r.zmin) r.zmin = z;
      if (z > r.zmax) r.zmax = z;
    }
  }
  return r;
}

// 0 at the lowest point up to 14 at the highest.
int LevelAt(const SurfaceRange& r, int i, int j) {
  const long double f = (static_cast<long double>(SurfaceZ(i, j)) - r.zmin) /
                        (static_cast<long double>(r.zmax) - r.zmin);
  return static_cast<int>(std::floor(static_cast<float>(kTopLevel * f)));
}

template <class AttrOfLevel>
void DrawBlocks(const SurfaceRange& r, int x0, AttrOfLevel attr_of_level) {
  for (int i = 1; i <= kGrid; ++i) {
    for (int j = 1; j <= kGrid; ++j) {
      Screen().FillBox(x0 + 20 + 5 * i, 74 + 4 * j, x0 + 24 + 5 * i, 77 + 4 * j,
                       attr_of_level(LevelAt(r, i, j)));
    }
  }
}

void DottedRows(int x1, int x2, int y1, int y2) {
  for (int y = y1; y <= y2; ++y) Screen().Line(x1, y, x2, y, kGrey, kDotted);
}

void DrawDecorations(int x0) {
  plat::GraphicsScreen& g = Screen();
  DottedRows(x0 + 70, x0 + 130, 64, 67);  // title
  for (int j = 1; j <= kGrid; ++j) {
    g.Line(x0 + 22, 4 * j + 76, x0 + 24, 4 * j + 76, kGrey);
    DottedRows(x0 + 12, x0 + 18, 4 * j + 75, 4 * j + 77);
  }
  for (int x = x0 + 3; x <= x0 + 5; ++x) g.Line(x, 110, x, 160, kGrey, kDotted);  // axis title
  for (int i = 1; i <= 29; i += 4) {
    g.Line(x0 + 22 + 5 * i, 202, x0 + 22 + 5 * i, 203, kGrey);
    DottedRows(x0 + 19 + 5 * i, x0 + 25 + 5 * i, 204, 206);
    const int far = i + 2;
    g.Line(x0 + 22 + 5 * far, 202, x0 + 22 + 5 * far, 207, kGrey);
    DottedRows(x0 + 19 + 5 * far, x0 + 25 + 5 * far, 208, 210);
  }
  DottedRows(x0 + 75, x0 + 125, 216, 218);  // axis title
  for (int k = 1; k <= 14; ++k) {
    g.Line(x0 + 190, 8 * k + 80, x0 + 191, 8 * k + 80, kGrey);
    DottedRows(x0 + 182, x0 + 188, 8 * k + 79, 8 * k + 81);
  }
}

void DrawKeyBox(int x0, int k, int attr) {
  Screen().FillBox(x0 + 192, 8 * k + 68, x0 + 199, 8 * k + 75, attr);
}

}  // namespace

void DrawPreviewAreas() {
  plat::GraphicsScreen& g = Screen();
  const SurfaceRange range = MeasureSurface();

  // On black: the lowest part white, down to attribute 2 at the highest.
  constexpr int kBlackX0 = 200;
  g.Box(kBlackX0, 60, kBlackX0 + 200, 220, kGrey);
  g.FloodFill(kBlackX0 + 100, 140, kBlack, kGrey);
  DrawBlocks(range, kBlackX0, [](int level) { return 16 - level; });  // 16 draws as 15
  for (int k = 2; k <= 15; ++k) DrawKeyBox(kBlackX0, k, 17 - k);
  DrawDecorations(kBlackX0);

  // On white: levels 0 and 1 black, up to attribute 14 at the highest.
  constexpr int kWhiteX0 = 420;
  g.Box(kWhiteX0, 60, kWhiteX0 + 200, 220, kGrey);
  g.FloodFill(kWhiteX0 + 100, 140, kWhite, kGrey);
  DrawBlocks(range, kWhiteX0, [](int level) { return level <= 1 ? kBlack : level; });
  for (int k = 2; k <= 15; ++k) DrawKeyBox(kWhiteX0, k, k == 2 ? kBlack : k - 1);
  DrawDecorations(kWhiteX0);
}

}  // namespace editor
