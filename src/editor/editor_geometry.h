// Where the editor's pieces lie on the 640 x 480 screen, and the fixed roles
// of its attributes: 0 black background, 1 interface grey, 2..14 the palette
// colours (attribute k shows CurPal entry k), 15 white.
#pragma once

#include "core/globals.h"

namespace editor {

// Attributes.
inline constexpr int kBlack = 0;
inline constexpr int kGrey = 1;
inline constexpr int kWhite = 15;
inline constexpr ColourValue kInterfaceGrey = 0x282828;

// The colour column: cell c (1..15, numbered from the bottom) covers
// y 32(15 - c) .. 32(15 - c) + 31 and x 12..62; cells 1 and 15 are black and
// white and have no CurPal entry.
inline constexpr int kColumnLeft = 12;
inline constexpr int kColumnRight = 62;
inline constexpr int kCellPitch = 32;
inline constexpr int kFirstColour = 2;
inline constexpr int kLastColour = 14;
inline constexpr int kBlackCell = 1;
inline constexpr int kWhiteCell = 15;
// Channel bars: the values 0..63 at x 82..145.
inline constexpr int kBarLeft = 82;
inline constexpr int kBarRight = 145;
inline constexpr int kMaxLevel = 63;
// Menu buttons span y 456..479.
inline constexpr int kMenuTop = 456;
inline constexpr int kMenuBottom = 479;
// Text rows and columns of the fixed texts.
inline constexpr int kPromptRow = 5;
inline constexpr int kPromptCol = 21;
inline constexpr int kPromptWidth = 44;  // the columns ClearCellMarks blanks
inline constexpr int kMenuRow = 59;

enum class Button { kCopy, kPaste, kFlip, kGamma, kInterpolate, kSave, kAbandon };
struct Span {
  int from = 0;
  int to = 0;
  constexpr bool Holds(int v) const { return v >= from && v <= to; }
};

// The bars of the column in their order on screen: 0 is white's red bar at
// the top, 44 black's blue bar at the bottom.
inline constexpr int kBarCount = 45;
constexpr int BarCell(int bar) {
  return 15 - bar / 3;
}
constexpr int BarChannel(int bar) {  // 0 red, 1 green, 2 blue
  return bar % 3;
}
constexpr int BarTop(int bar) {
  return 32 * (15 - BarCell(bar)) + 5 + 8 * BarChannel(bar);
}

}  // namespace editor
