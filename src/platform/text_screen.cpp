/*
 * Writes and reads the cell array through 1-based positions; each writing method here raises
 * version_, even if the cells end up equal.
 */
#include "platform/text_screen.h"

#include <string>

namespace plat {

void TextScreen::Clear() {
  cells_.fill(TextCell{' ', attr_});
  row_ = 1;
  col_ = 1;
  ++version_;
}

void TextScreen::Print(std::string_view cp437) {
  for (char c : cp437) {
    if (row_ >= 1 && row_ <= kRows && col_ >= 1 && col_ <= kCols)
      cells_[Index(row_, col_)] = TextCell{static_cast<std::uint8_t>(c), attr_};
    // The column advances even where nothing is written: four characters from column 79 show two
    // and leave col_ at 83.
    ++col_;
  }
  ++version_;
}

void TextScreen::Put(int row, int col, TextCell cell) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  cells_[Index(row, col)] = cell;
  ++version_;
}

std::string TextScreen::RowText(int row, int col, int count) const {
  std::string text;
  for (int c = col; c < col + count && c <= kCols; ++c) text += static_cast<char>(At(row, c).ch);
  return text;
}

}  // namespace plat
