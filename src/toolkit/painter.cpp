/*
 * Writes characters and attributes into a grid of text cells that the painter refers to but does
 * not own. Put, SetAttr and Reverse reach a cell through At, which gives null off the screen;
 * Fill, Box and Text go through Put. A shape hanging over an edge therefore loses just the cells
 * outside.
 */
#include "toolkit/painter.h"

#include <algorithm>

namespace tk {
namespace {

struct BoxChars {
  std::uint8_t tl, tr, bl, br, h, v;
};
// Code page 437 line-drawing characters, in the field order of BoxChars.
constexpr BoxChars kSingle{218, 191, 192, 217, 196, 179};
constexpr BoxChars kDouble{201, 187, 200, 188, 205, 186};

}  // namespace

plat::TextCell* Painter::At(int row, int col) {
  if (row < 0 || row >= plat::TextScreen::kRows || col < 0 || col >= plat::TextScreen::kCols)
    return nullptr;
  return &cells_[static_cast<std::size_t>(row * plat::TextScreen::kCols + col)];
}

void Painter::Put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (plat::TextCell* cell = At(row, col)) *cell = {ch, attr};
}

void Painter::Fill(const Rect& r, std::uint8_t ch, std::uint8_t attr) {
  for (int row = r.row; row < r.row + r.height; ++row)
    for (int col = r.col; col < r.col + r.width; ++col) Put(row, col, ch, attr);
}

void Painter::Box(const Rect& r, Border border, std::uint8_t attr) {
  // With fewer than two rows or columns, opposite corners would fall on the same cell.
  if (border == Border::kNone || r.height < 2 || r.width < 2) return;
  const BoxChars& b = border == Border::kDouble ? kDouble : kSingle;
  const int bottom = r.row + r.height - 1;
  const int right = r.col + r.width - 1;
  for (int col = r.col + 1; col < right; ++col) {
    Put(r.row, col, b.h, attr);
    Put(bottom, col, b.h, attr);
  }
  for (int row = r.row + 1; row < bottom; ++row) {
    Put(row, r.col, b.v, attr);
    Put(row, right, b.v, attr);
  }
  Put(r.row, r.col, b.tl, attr);
  Put(r.row, right, b.tr, attr);
  Put(bottom, r.col, b.bl, attr);
  Put(bottom, right, b.br, attr);
}

void Painter::Text(int row, int col, std::string_view text, std::uint8_t attr, int max_width) {
  // A zero or negative max_width makes n no more than 0, so nothing is drawn.
  const int n = std::min(static_cast<int>(text.size()), max_width);
  for (int i = 0; i < n; ++i)
    Put(row, col + i, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]), attr);
}

void Painter::SetAttr(int row, int col, std::uint8_t attr) {
  if (plat::TextCell* cell = At(row, col)) cell->attr = attr;
}

void Painter::Reverse(int row, int col) {
  // Swaps the two 4-bit halves: 0x1E becomes 0xE1, and a second call restores it.
  if (plat::TextCell* cell = At(row, col))
    cell->attr = static_cast<std::uint8_t>((cell->attr >> 4) | ((cell->attr & 15) << 4));
}

}  // namespace tk
