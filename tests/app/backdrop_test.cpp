#include "forms/backdrop.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint8_t kFull = 0xDB, kUpper = 0xDF, kLower = 0xDC;

TEST(BackdropTile, LettersStayInTheirColumnsAndTheSeparatorIsInColumn25) {
  const auto& tile = BackdropTile();
  for (int k = 0; k < 4; ++k) {
    ASSERT_EQ(tile[k].size(), 26u) << "row " << k + 1;
    for (int col = 1; col <= 26; ++col) {
      const auto ch = static_cast<std::uint8_t>(tile[k][col - 1]);
      EXPECT_TRUE(ch == ' ' || ch == kFull || ch == kUpper || ch == kLower)
          << "row " << k + 1 << " col " << col;
      if (col % 6 == 0 || col == 26) {
        EXPECT_EQ(ch, ' ') << "blank column " << col;
      }
    }
  }
  // Every letter leaves a mark in the tile's top and bottom rows.
  for (int letter = 0; letter < 4; ++letter) {
    EXPECT_NE(tile[0].substr(letter * 6, 5), "     ");
    EXPECT_NE(tile[3].substr(letter * 6, 5), "     ");
  }
  EXPECT_EQ(tile[0][24], ' ');
  EXPECT_EQ(static_cast<std::uint8_t>(tile[1][24]), kUpper);
  EXPECT_EQ(static_cast<std::uint8_t>(tile[2][24]), kLower);
  EXPECT_EQ(tile[3][24], ' ');
}

// Band b covers screen rows 4b - 1 .. 4b + 2 and starts at column
// -3 - 17b taken modulo 26 into -25..0; within a band the tiles alternate
// red and green, and each band starts in the colour the band above ended in.
TEST(DrawTiles, EveryCellShowsItsTileCharacterInItsBandsColours) {
  plat::TextScreen screen;
  DrawTiles(screen);
  const auto& tile = BackdropTile();
  for (int row = 1; row <= 50; ++row) {
    const int band = (row + 1) / 4;
    const int k = row - (4 * band - 2);  // tile row 1..4
    int start = (-3 - 17 * band) % 26;
    if (start > 0) start -= 26;
    if (start < -25) start += 26;
    for (int col = 1; col <= 80; ++col) {
      const int offset = col - start;
      const bool red = (offset / 26 + band) % 2 == 0;
      const plat::TextCell cell = screen.At(row, col);
      ASSERT_EQ(cell.ch, static_cast<std::uint8_t>(tile[k - 1][offset % 26]))
          << "row " << row << " col " << col;
      ASSERT_EQ(cell.attr, plat::MakeAttr(red ? 4 : 2, 0)) << "row " << row << " col " << col;
    }
  }
}

TEST(DrawTiles, TopBandShowsOnlyItsLastTwoRowsAndBandsStartWhereTheyShould) {
  plat::TextScreen screen;
  DrawTiles(screen);
  const auto& tile = BackdropTile();
  auto ch = [&](int row, int col) { return static_cast<char>(screen.At(row, col).ch); };
  // First band at column -3: row 1 is tile row 3 from its fifth character.
  EXPECT_EQ(screen.RowText(1, 1, 22), tile[2].substr(4));
  EXPECT_EQ(screen.RowText(2, 1, 22), tile[3].substr(4));
  // The right edge cuts the tile that starts in column 75 after six characters.
  EXPECT_EQ(screen.RowText(1, 75, 6), tile[2].substr(0, 6));
  // Later bands start at -20, -11, -2, -19.
  const int starts[] = {-20, -11, -2, -19};
  for (int b = 0; b < 4; ++b) {
    const int row = 3 + 4 * b;
    EXPECT_EQ(ch(row, 1), tile[0][1 - starts[b]]) << "band " << b + 1;
  }
}

}  // namespace
