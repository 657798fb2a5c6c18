// Turns the machine's current screen into 0x00RRGGBB pixels. Screen memory
// holds attributes (graphics) or cells (text); both go through a 16-entry
// colour table made once per frame: the palette registers in graphics mode,
// the fixed text colours in text mode. The pointer is drawn into the frame
// only, never into screen memory.
#include "platform/frame.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/colour.h"
#include "platform/font.h"
#include "platform/machine.h"

namespace plat {
namespace {

using ColourTable = std::array<std::uint32_t, 16>;

constexpr std::uint32_t kPointerWhite = 0xFFFFFF;
constexpr std::uint32_t kPointerBlack = 0x000000;

// The graphics pointer, hot spot at the tip (top left): B black outline,
// W white body, anything else transparent.
// clang-format off
constexpr const char* kArrow[] = {
    "B",
    "BB",
    "BWB",
    "BWWB",
    "BWWWB",
    "BWWWWB",
    "BWWWWWB",
    "BWWWWWWB",
    "BWWWWWWWB",
    "BWWWWWBBBB",
    "BWWBWWB",
    "BWB BWWB",
    "BB  BWWB",
    "B    BWWB",
    "     BWWB",
    "      BB",
};
// clang-format on

// The busy pointer of the text screen: an hourglass drawn in its cell.
constexpr std::uint8_t kHourglass[8] = {0xFF, 0x7E, 0x3C, 0x18, 0x18, 0x24, 0x5A, 0xFF};

// The text pointer shows its cell with the colours' RGB bits inverted, as
// the DOS mouse drivers' default text cursor does.
constexpr std::uint8_t kInvertAttr = 0x77;

void DrawArrow(Frame& frame, int hot_x, int hot_y) {
  int row = 0;
  for (const char* line : kArrow) {
    const int y = hot_y + row++;
    if (y < 0 || y >= frame.height) continue;
    for (int col = 0; line[col] != '\0'; ++col) {
      const int x = hot_x + col;
      if (x < 0 || x >= frame.width || line[col] == ' ') continue;
      frame.xrgb[y * frame.width + x] = line[col] == 'W' ? kPointerWhite : kPointerBlack;
    }
  }
}

void RenderGraphics(const Machine& machine, Frame& frame) {
  const GraphicsScreen& screen = machine.graphics;
  ColourTable table;
  for (int k = 0; k < 16; ++k) table[k] = ToRgb(screen.registers()[k]);
  // Two pixels per lookup: half the loads of a whole screen turned at each
  // viewer step, and a table that still fits in 2 KiB.
  std::array<std::uint64_t, 256> pairs;
  for (int k = 0; k < 256; ++k) pairs[k] = table[k & 15] | std::uint64_t{table[k >> 4]} << 32;
  static_assert(GraphicsScreen::kWidth * GraphicsScreen::kHeight % 2 == 0);
  const std::uint8_t* from = screen.pixels().data();
  std::uint32_t* to = frame.xrgb.data();
  for (int i = 0; i < GraphicsScreen::kWidth * GraphicsScreen::kHeight; i += 2) {
    const std::uint64_t two = pairs[(from[i] & 15) | (from[i + 1] & 15) << 4];
    to[i] = static_cast<std::uint32_t>(two);
    to[i + 1] = static_cast<std::uint32_t>(two >> 32);
  }
  for (const RegisterArea& area : screen.register_areas()) {
    ColourTable own;
    for (int k = 0; k < 16; ++k) own[k] = ToRgb(area.registers[k]);
    const int x1 = std::max(0, std::min(area.x1, area.x2));
    const int x2 = std::min(GraphicsScreen::kWidth - 1, std::max(area.x1, area.x2));
    const int y1 = std::max(0, std::min(area.y1, area.y2));
    const int y2 = std::min(GraphicsScreen::kHeight - 1, std::max(area.y1, area.y2));
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        to[y * GraphicsScreen::kWidth + x] = own[from[y * GraphicsScreen::kWidth + x] & 15];
  }
  if (machine.mouse.pointer_shown()) DrawArrow(frame, machine.mouse.x(), machine.mouse.y());
}

void RenderCell(Frame& frame, int row, int col, const std::uint8_t* glyph, std::uint8_t attr,
                const ColourTable& table) {
  const std::uint32_t fg = table[attr & 15];
  const std::uint32_t bg = table[attr >> 4];
  std::uint32_t* cell = &frame.xrgb[(row * 8) * frame.width + col * 8];
  for (int gy = 0; gy < 8; ++gy, cell += frame.width) {
    const std::uint8_t bits = glyph[gy];
    for (int gx = 0; gx < 8; ++gx) cell[gx] = (bits >> (7 - gx)) & 1 ? fg : bg;
  }
}

void RenderText(const Machine& machine, Frame& frame) {
  ColourTable table;
  for (int k = 0; k < 16; ++k) table[k] = ToRgb(kStandardColours[k]);
  const auto& cells = machine.text.cells();
  for (int row = 0; row < TextScreen::kRows; ++row)
    for (int col = 0; col < TextScreen::kCols; ++col) {
      const TextCell& cell = cells[row * TextScreen::kCols + col];
      RenderCell(frame, row, col, kFont8x8[cell.ch], cell.attr, table);
    }

  if (machine.text_pointer == TextPointer::kHidden || !machine.mouse.installed()) return;
  const int col = machine.mouse.x() / 8;
  const int row = machine.mouse.y() / 8;
  if (col < 0 || col >= TextScreen::kCols || row < 0 || row >= TextScreen::kRows) return;
  const TextCell& cell = cells[row * TextScreen::kCols + col];
  const std::uint8_t* glyph =
      machine.text_pointer == TextPointer::kBusy ? kHourglass : kFont8x8[cell.ch];
  RenderCell(frame, row, col, glyph, cell.attr ^ kInvertAttr, table);
}

}  // namespace

void RenderFrame(const Machine& machine, Frame& frame) {
  const bool graphics = machine.mode() == VideoMode::kGraphics;
  frame.width = graphics ? GraphicsScreen::kWidth : TextScreen::kCols * 8;
  frame.height = graphics ? GraphicsScreen::kHeight : TextScreen::kRows * 8;
  frame.xrgb.resize(static_cast<std::size_t>(frame.width) * frame.height);
  if (graphics)
    RenderGraphics(machine, frame);
  else
    RenderText(machine, frame);
}

}  // namespace plat
