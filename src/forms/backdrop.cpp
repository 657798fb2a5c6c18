#include "forms/backdrop.h"

#include "platform/machine.h"
#include "toolkit/toolkit.h"

namespace {

// The word TELZ in block letters, drawn with '#' full block, '^' upper half
// block and 'v' lower half block. Columns 6, 12, 18, 24 and 26 are blank;
// column 25 is the separator mark.
constexpr const char* kTilePicture[4] = {
    "^^#^^ #^^^^ #     ^^^^#   ",
    "  #   #vvv  #       v^  ^ ",
    "  #   #     #     v^    v ",
    "  #   #vvvv #vvvv #vvvv   ",
};

std::string DecodeTileRow(std::string_view picture) {
  std::string row;
  for (char c : picture) {
    switch (c) {
      case '#':
        row += '\xDB';
        break;
      case '^':
        row += '\xDF';
        break;
      case 'v':
        row += '\xDC';
        break;
      default:
        row += ' ';
        break;
    }
  }
  return row;
}

constexpr int kTileWidth = 26;
constexpr int kRed = 4;
constexpr int kGreen = 2;
constexpr int kBlack = 0;

struct SchemeEntry {
  int entry;
  int value;
};
// Applied in this order; entry 7 (no desktop pattern) takes the copy of the
// screen, so the tiles are drawn before it.
constexpr SchemeEntry kScheme[] = {
    {0, 14}, {1, 7},   {2, 14}, {5, 1},   {6, 3},  {7, 0},   {8, 6},
    {9, 1},  {10, 15}, {11, 9}, {12, 11}, {16, 4}, {17, 15},
};

}  // namespace

const std::array<std::string, 4>& BackdropTile() {
  static const std::array<std::string, 4> tile = {
      DecodeTileRow(kTilePicture[0]), DecodeTileRow(kTilePicture[1]),
      DecodeTileRow(kTilePicture[2]), DecodeTileRow(kTilePicture[3])};
  return tile;
}

void DrawTiles(plat::TextScreen& screen) {
  int col = -3;
  int base = -2;
  int alt = 1;
  const int limit = 51;
  for (int tile = 0; tile < limit + 3; ++tile) {
    screen.SetColour(alt == 1 ? kRed : kGreen, kBlack);
    for (int k = 1; k <= 4; ++k) {
      const int r = base + k;
      if (r <= 0 || r >= limit) continue;
      const std::string& row = BackdropTile()[k - 1];
      if (col < 1) {
        screen.Locate(r, 1);
        screen.Print(std::string_view(row).substr(kTileWidth - (col + 25)));
      } else if (col > 54) {
        screen.Locate(r, col);
        screen.Print(std::string_view(row).substr(0, 81 - col));
      } else {
        screen.Locate(r, col);
        screen.Print(row);
      }
    }
    col += kTileWidth;
    alt = 1 - alt;
    if (col > 80) {
      base += 4;
      col -= 121;
      alt = 1 - alt;
    }
    if (col < -25) col += kTileWidth;
  }
}

void DrawBackdrop() {
  DrawTiles(plat::M().text);
  for (const SchemeEntry& s : kScheme) tk::SetScheme(s.entry, s.value);
}
