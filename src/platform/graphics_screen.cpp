/*
 * Draws into pixels_, one byte per pixel in row order, mostly by working out which part of a shape
 * is visible and touching only that. Line, BoxRun, Capture and Put get the range from
 * VisibleSteps, while FillBox clamps its corners and PrintText cuts whole cells. Differences of
 * raw coordinates are taken in 64 bits, so extreme int arguments do not overflow. The public calls
 * that can change the picture raise version_ even when they end up drawing nothing.
 */
#include "platform/graphics_screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/font.h"

namespace plat {
namespace {

std::uint8_t ClampAttr(int attr) {
  return static_cast<std::uint8_t>(std::clamp(attr, 0, 15));
}

// Index 0 reads bit 15 and the pattern repeats after 16, so index 17 reads bit 14. The index must
// not be negative, or the remainder would be negative too and the shift would go past bit 15.
bool StyleBit(std::uint16_t style, std::int64_t index) {
  return (style >> (15 - index % 16)) & 1;
}

int Sign(std::int64_t v) {
  return (v > 0) - (v < 0);
}

// The steps i in 0..n for which start + step * i lies in 0..limit - 1.
struct StepRange {
  std::int64_t first = 0;
  std::int64_t last = -1;
};
// Solves for the range instead of testing each step, so a line starting far outside costs only its
// visible part. Start -3, step 1, n 10 and limit 5 give 3..7, which are positions 0..4; start 642,
// step -1 and limit 640 give a first of 3, which reaches 639. A run that misses the screen has
// first > last.
StepRange VisibleSteps(std::int64_t start, int step, std::int64_t n, int limit) {
  StepRange range;
  if (step > 0) {
    range.first = std::max<std::int64_t>(0, -start);
    range.last = std::min<std::int64_t>(n, limit - 1 - start);
  } else if (step < 0) {
    range.first = std::max<std::int64_t>(0, start - (limit - 1));
    range.last = std::min<std::int64_t>(n, start);
  } else if (start >= 0 && start < limit) {
    range.last = n;
  }
  return range;
}

}  // namespace

void GraphicsScreen::Reset() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  registers_ = kStandardColours;
  areas_.clear();
  ++version_;
}

void GraphicsScreen::SetRegisterAreas(std::vector<RegisterArea> areas) {
  areas_ = std::move(areas);
  ++version_;
}

void GraphicsScreen::SetRegister(int attr, ColourValue value) {
  // The index wraps here, whereas drawing clamps: attr 16 writes register 0 but draws as 15.
  registers_[attr & 15] = value;
  ++version_;
}

void GraphicsScreen::SetPixel(int x, int y, int attr) {
  ++version_;
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  pixels_[y * kWidth + x] = ClampAttr(attr);
}

// Walks the longer axis one pixel per step and derives the other coordinate from a running
// fraction. VisibleSteps clips the major axis once and plot tests the minor one per pixel; i still
// counts from the first point, so style and rounding are those of the unclipped line.
void GraphicsScreen::Line(int x1, int y1, int x2, int y2, int attr, std::uint16_t style) {
  ++version_;
  const std::uint8_t colour = ClampAttr(attr);
  const std::int64_t dx = std::int64_t{x2} - x1;
  const std::int64_t dy = std::int64_t{y2} - y1;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t n = x_major ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t d = x_major ? std::llabs(dy) : std::llabs(dx);
  const std::int64_t major_start = x_major ? x1 : y1;
  const std::int64_t minor_start = x_major ? y1 : x1;
  const int major_step = Sign(x_major ? dx : dy);
  const int minor_step = Sign(x_major ? dy : dx);
  const int major_limit = x_major ? kWidth : kHeight;
  const int minor_limit = x_major ? kHeight : kWidth;

  auto plot = [&](std::int64_t major, std::int64_t minor) {
    if (minor < 0 || minor >= minor_limit) return;
    const auto x = static_cast<int>(x_major ? major : minor);
    const auto y = static_cast<int>(x_major ? minor : major);
    pixels_[y * kWidth + x] = colour;
  };
  // A single point would make the denominator 0. plot tests only the minor axis, so x is tested
  // here.
  if (n == 0) {
    if (StyleBit(style, 0) && x1 >= 0 && x1 < kWidth) plot(x1, y1);  // x is the major axis
    return;
  }
  const StepRange steps = VisibleSteps(major_start, major_step, n, major_limit);
  if (steps.first > steps.last) return;
  // The minor offset of pixel i is floor((2 i d + n - 1) / 2n): i d / n
  // rounded to nearest with halves going back. Kept as quotient and
  // remainder, advancing by 2d per pixel (2d <= 2n, so one carry at most).
  const std::int64_t denominator = 2 * n;
  // The product can pass 64 bits, with steps.first near 2^31 and d near 2^32. For the line (0,
  // 0)-(2, 1), n is 2 and d is 1, so steps 0, 1, 2 give 1/4, 3/4, 5/4: offsets 0, 0, 1.
  const __int128 numerator = static_cast<__int128>(2) * steps.first * d + n - 1;
  std::int64_t quotient = static_cast<std::int64_t>(numerator / denominator);
  std::int64_t remainder = static_cast<std::int64_t>(numerator % denominator);
  for (std::int64_t i = steps.first; i <= steps.last; ++i) {
    if (StyleBit(style, i)) plot(major_start + major_step * i, minor_start + minor_step * quotient);
    remainder += 2 * d;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++quotient;
    }
  }
}

// One straight run of the box outline: `length` pixels from (x, y) in
// direction (step_x, step_y), with the style phase carried in `phase`.
void GraphicsScreen::BoxRun(std::int64_t x, std::int64_t y, int step_x, int step_y,
                            std::int64_t length, std::uint8_t colour, std::uint16_t style,
                            std::int64_t& phase) {
  const bool horizontal = step_y == 0;
  const std::int64_t across = horizontal ? y : x;
  const int across_limit = horizontal ? kHeight : kWidth;
  if (across >= 0 && across < across_limit) {
    const StepRange steps = VisibleSteps(horizontal ? x : y, horizontal ? step_x : step_y,
                                         length - 1, horizontal ? kWidth : kHeight);
    for (std::int64_t i = steps.first; i <= steps.last; ++i) {
      if (!StyleBit(style, phase + i)) continue;
      pixels_[(y + step_y * i) * kWidth + (x + step_x * i)] = colour;
    }
  }
  // The full length counts even where the run was clipped, so the next run starts at the same
  // style bit wherever the box lies. After a first run of 10 pixels the second begins at index 10,
  // which is bit 5.
  phase += length;
}

void GraphicsScreen::Box(int x1, int y1, int x2, int y2, int attr, std::uint16_t style) {
  ++version_;
  const std::uint8_t colour = ClampAttr(attr);
  const std::int64_t width = std::llabs(std::int64_t{x2} - x1) + 1;
  const std::int64_t height = std::llabs(std::int64_t{y2} - y1) + 1;
  const int toward_x1 = x1 >= x2 ? 1 : -1;
  const int top = std::min(y1, y2);
  std::int64_t phase = 0;
  BoxRun(x2, y2, toward_x1, 0, width, colour, style, phase);
  BoxRun(x2, y1, toward_x1, 0, width, colour, style, phase);
  BoxRun(x2, top, 0, 1, height, colour, style, phase);
  BoxRun(x1, top, 0, 1, height, colour, style, phase);
}

void GraphicsScreen::FillBox(int x1, int y1, int x2, int y2, int attr) {
  ++version_;
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kHeight - 1);
  // A box wholly off the screen has crossed bounds, such as x 700..710 giving left 700 and right
  // 639; the memset length would wrap to a huge size_t.
  if (left > right || top > bottom) return;
  const std::uint8_t colour = ClampAttr(attr);
  for (int y = top; y <= bottom; ++y)
    std::memset(&pixels_[y * kWidth + left], colour, static_cast<std::size_t>(right - left + 1));
}

void GraphicsScreen::FloodFill(int x, int y, int attr, int border) {
  ++version_;
  const std::uint8_t colour = ClampAttr(attr);
  const std::uint8_t edge = border < 0 ? colour : ClampAttr(border);
  // The bounds come first because Pixel asserts them. With a negative border, edge equals colour,
  // so a start pixel already holding attr ends the call.
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || Pixel(x, y) == edge) return;

  // Scanline fill: each seed grows into its whole horizontal span, and the
  // spans above and below seed one point per run of fillable pixels. The
  // visited map lets the fill pass over pixels that already hold attr.
  std::vector<bool> visited(kWidth * kHeight);
  auto fillable = [&](int px, int py) {
    const int at = py * kWidth + px;
    return !visited[at] && pixels_[at] != edge;
  };
  std::vector<std::pair<int, int>> seeds = {{x, y}};
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    // Different spans can seed the same run before it is filled; this drops the later seeds. It
    // also lets the fill end when the border differs from attr, as only visited then marks painted
    // pixels as done.
    if (!fillable(sx, sy)) continue;
    int left = sx;
    while (left > 0 && fillable(left - 1, sy)) --left;
    int right = sx;
    while (right < kWidth - 1 && fillable(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      visited[sy * kWidth + px] = true;
      pixels_[sy * kWidth + px] = colour;
    }
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kHeight) continue;
      bool in_run = false;
      for (int px = left; px <= right; ++px) {
        const bool open = fillable(px, ny);
        // One seed is enough for a run, since growing left and right from it finds the rest, even
        // beyond this span.
        if (open && !in_run) seeds.emplace_back(px, ny);
        in_run = open;
      }
    }
  }
}

PixelBlock GraphicsScreen::Capture(int x1, int y1, int x2, int y2) const {
  const std::int64_t left = std::min(x1, x2);
  const std::int64_t top = std::min(y1, y2);
  const std::int64_t width = std::llabs(std::int64_t{x2} - x1) + 1;
  const std::int64_t height = std::llabs(std::int64_t{y2} - y1) + 1;
  if (width > kMaxBlockSide || height > kMaxBlockSide)
    throw std::length_error("GraphicsScreen::Capture: rectangle too large");
  PixelBlock block;
  block.width = static_cast<int>(width);
  block.height = static_cast<int>(height);
  block.pixels.assign(static_cast<std::size_t>(width * height), 0);
  const StepRange rows = VisibleSteps(top, 1, height - 1, kHeight);
  const StepRange cols = VisibleSteps(left, 1, width - 1, kWidth);
  // Capture(-2, 0, 3, 0) has width 6 and visible columns 2..5, so the first two pixels stay 0.
  // With no visible column the memcpy length could go negative, so the call ends here; with no
  // visible row the loop simply does not run.
  if (cols.first > cols.last) return block;
  for (std::int64_t r = rows.first; r <= rows.last; ++r)
    std::memcpy(&block.pixels[r * width + cols.first],
                &pixels_[(top + r) * kWidth + left + cols.first],
                static_cast<std::size_t>(cols.last - cols.first + 1));
  return block;
}

void GraphicsScreen::Put(int x, int y, const PixelBlock& block) {
  ++version_;
  if (block.width <= 0 || block.height <= 0 ||
      block.pixels.size() != static_cast<std::size_t>(block.width) * block.height)
    return;
  const StepRange rows = VisibleSteps(y, 1, block.height - 1, kHeight);
  const StepRange cols = VisibleSteps(x, 1, block.width - 1, kWidth);
  for (std::int64_t r = rows.first; r <= rows.last; ++r) {
    const std::int64_t from = r * block.width;
    // With a negative x this offset lies before the row's start, but adding c from cols.first on
    // brings it back onto the screen.
    const std::int64_t to = (y + r) * kWidth + x;
    for (std::int64_t c = cols.first; c <= cols.last; ++c)
      pixels_[to + c] = std::min<std::uint8_t>(block.pixels[from + c], 15);
  }
}

void GraphicsScreen::PrintText(int row, int col, std::string_view cp437, int attr) {
  ++version_;
  if (row < 1 || row > kTextRows) return;
  const std::uint8_t colour = ClampAttr(attr);
  const int top = (row - 1) * 8;
  for (std::size_t k = 0; k < cp437.size(); ++k) {
    const std::int64_t column = std::int64_t{col} + static_cast<std::int64_t>(k);
    if (column > kTextCols) break;
    // A column before 1 is only skipped, as later characters may still show: with col -1,
    // character 2 lands in column 1.
    if (column < 1) continue;
    // Where char is signed, codes from 0x80 up would index before the table without the cast.
    const std::uint8_t* glyph = kFont8x8[static_cast<std::uint8_t>(cp437[k])];
    const int left = static_cast<int>(column - 1) * 8;
    for (int gy = 0; gy < 8; ++gy) {
      std::uint8_t* line = &pixels_[(top + gy) * kWidth + left];
      for (int gx = 0; gx < 8; ++gx) line[gx] = (glyph[gy] >> (7 - gx)) & 1 ? colour : 0;
    }
  }
}

}  // namespace plat
