// The 80 x 50 colour text screen: cells of a CP437 character and an
// attribute (foreground in the low nibble, background in the high nibble,
// both 0..15). Positions are 1-based as in DOS: row 1..50, column 1..80.
// Printing never moves to a new line and never scrolls; text that would pass
// column 80 is cut there.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/precondition.h"

namespace plat {

struct TextCell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

constexpr std::uint8_t MakeAttr(int fg, int bg) {
  return static_cast<std::uint8_t>((fg & 15) | (bg & 15) << 4);
}

class TextScreen {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 50;

  TextScreen() { Clear(); }

  void SetColour(int fg, int bg) { attr_ = MakeAttr(fg, bg); }
  void SetForeground(int fg) { attr_ = static_cast<std::uint8_t>((attr_ & 0xF0) | (fg & 15)); }
  std::uint8_t attr() const { return attr_; }
  // Fills the screen with spaces in the current colour and homes the cursor.
  void Clear();
  void Locate(int row, int col) {
    row_ = row;
    col_ = col;
  }
  int row() const { return row_; }
  int col() const { return col_; }
  // Writes at the text position in the current colour and advances the
  // column. Rows outside 1..50 and columns outside 1..80 are not written.
  void Print(std::string_view cp437);

  // The cell at a position on the screen (row 1..50, column 1..80).
  const TextCell& At(int row, int col) const {
    PM_ASSERT(row >= 1 && row <= kRows && col >= 1 && col <= kCols);
    return cells_[Index(row, col)];
  }
  void Put(int row, int col, TextCell cell);
  // Reads the characters of a row range as a string, for tests.
  std::string RowText(int row, int col = 1, int count = kCols) const;

  const std::array<TextCell, kCols * kRows>& cells() const { return cells_; }
  std::array<TextCell, kCols * kRows>& mutable_cells() {
    ++version_;
    return cells_;
  }
  // Changes whenever a cell may have changed; the presenter compares it.
  std::uint64_t version() const { return version_; }

 private:
  static int Index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  std::array<TextCell, kCols * kRows> cells_{};
  std::uint8_t attr_ = 0x07;
  int row_ = 1;
  int col_ = 1;
  std::uint64_t version_ = 0;
};

}  // namespace plat
