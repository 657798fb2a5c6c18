#include "platform/font.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace plat {
namespace {

using Rows = std::array<std::uint8_t, 8>;

Rows GlyphOf(int code) {
  Rows rows;
  for (int r = 0; r < 8; ++r) rows[r] = kFont8x8[code][r];
  return rows;
}

bool Blank(int code) {
  for (auto row : GlyphOf(code))
    if (row != 0) return false;
  return true;
}

// Rows whose leftmost (bit 7) or rightmost (bit 0) pixel is set.
std::vector<int> RowsAtEdge(int code, std::uint8_t bit) {
  std::vector<int> rows;
  for (int r = 0; r < 8; ++r)
    if (kFont8x8[code][r] & bit) rows.push_back(r);
  return rows;
}
// Columns (0 = left) set in row r.
std::vector<int> ColumnsInRow(int code, int r) {
  std::vector<int> cols;
  for (int c = 0; c < 8; ++c)
    if ((kFont8x8[code][r] >> (7 - c)) & 1) cols.push_back(c);
  return cols;
}

TEST(Font, BlanksBlocksAndLetters) {
  for (int code : {0, 32, 255}) EXPECT_TRUE(Blank(code)) << code;
  for (int code : {int{'A'}, int{'g'}, int{'0'}, 1, 3, 127, 176, 254}) EXPECT_FALSE(Blank(code)) << code;
  EXPECT_EQ(GlyphOf(219), (Rows{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(GlyphOf(220), (Rows{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(GlyphOf(223), (Rows{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
  EXPECT_EQ(GlyphOf(221), (Rows{0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0}));
  EXPECT_EQ(GlyphOf(222), (Rows{0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F}));
}

TEST(Font, EveryCodeButTheBlanksHasAGlyphOfItsOwn) {
  // Catches a font that shows one character with another's glyph (a single
  // corner for a double one, a tee for Gamma) and the glyphs drawn by hand.
  std::set<Rows> seen;
  for (int code = 1; code < 255; ++code) {
    if (code == 32) continue;
    EXPECT_FALSE(Blank(code)) << code;
    EXPECT_TRUE(seen.insert(GlyphOf(code)).second) << "glyph of " << code << " repeats";
  }
}

TEST(Font, BoxDrawingCharactersJoinAtTheCellEdges) {
  // Horizontal neighbours: the rows that reach the right edge of the left
  // character are the rows that reach the left edge of the right one.
  const std::pair<int, int> side_by_side[] = {
      {196, 196}, {218, 196}, {196, 191}, {192, 193}, {197, 180},  // single
      {205, 205}, {201, 205}, {205, 187}, {200, 202}, {206, 185},  // double
  };
  for (auto [left, right] : side_by_side) {
    const auto rows = RowsAtEdge(left, 0x01);
    EXPECT_FALSE(rows.empty()) << left;
    EXPECT_EQ(rows, RowsAtEdge(right, 0x80)) << left << " beside " << right;
  }
  // Vertical neighbours: bottom row of the upper one meets the top row of the lower one.
  const std::pair<int, int> stacked[] = {
      {218, 179}, {179, 179}, {179, 192}, {194, 197}, {195, 193},  // single
      {201, 186}, {186, 186}, {186, 200}, {203, 206}, {204, 202},  // double
  };
  for (auto [upper, lower] : stacked) {
    const auto cols = ColumnsInRow(upper, 7);
    EXPECT_FALSE(cols.empty()) << upper;
    EXPECT_EQ(cols, ColumnsInRow(lower, 0)) << upper << " above " << lower;
  }
  // Corners reach only their two sides; double lines are two strokes.
  EXPECT_TRUE(RowsAtEdge(218, 0x80).empty());
  EXPECT_TRUE(ColumnsInRow(218, 0).empty());
  EXPECT_TRUE(RowsAtEdge(201, 0x80).empty());
  EXPECT_TRUE(ColumnsInRow(201, 0).empty());
  EXPECT_EQ(RowsAtEdge(205, 0x80).size(), 2u);
  EXPECT_NE(ColumnsInRow(186, 0), ColumnsInRow(179, 0));
}

TEST(Font, HandDrawnPointersAndNotSignFaceTheRightWay) {
  EXPECT_EQ(RowsAtEdge(16, 0x80).size(), 7u);  // pointing right: every row starts at the left
  EXPECT_EQ(RowsAtEdge(17, 0x80).size(), 1u);  // pointing left: only its tip reaches the left
  EXPECT_EQ(ColumnsInRow(169, 4),
            (std::vector<int>{0, 1}));  // the reversed not's stem is on the left
}

}  // namespace
}  // namespace plat
