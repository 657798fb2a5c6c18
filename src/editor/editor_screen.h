// The editor's screen helpers: input as the polling loops read it, the
// colours of the cells, and the drawing of bars, marks and buttons.
//
// A colour change only reprograms its register; nothing is redrawn to show
// it. Every drawing helper expects the pointer hidden; callers bracket
// drawing with MouseHide and MouseShow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/globals.h"
#include "editor/editor_geometry.h"
#include "editor/editor_state.h"
#include "platform/graphics_screen.h"

namespace editor {

Span ButtonSpan(Button button);
// A press at (y, x) lies on the button.
bool OnButton(Button button, int y, int x);

// The pointer as the polling loops read it. Without a mouse driver the
// position keeps what the loop last had (0, 0 at the start).
struct Pointer {
  std::int16_t y = 0;
  std::int16_t x = 0;
  std::int16_t left = 0;
  std::int16_t right = 0;
};
void ReadPointer(Pointer& pointer);
// The waiting key ("" when none); a single character is upper-cased,
// an extended key (zero, scan code) is given as it is.
std::string ReadKeyUpper();
void FlushKeyboard();

plat::GraphicsScreen& Screen();

struct Levels {
  int red = 0;
  int green = 0;
  int blue = 0;
};
Levels SplitColour(ColourValue v);
ColourValue JoinColour(const Levels& levels);
// &H3F3F3F for cell 15, 0 for cell 1, else CurPal entry c.
ColourValue CellColour(int c);
// 15 - INT(y / 32): 15 for y 0..31, 1 for y 448..479.
int CellAtY(int y);
// The cell whose colour the pointer at (y, x) is over: the column, its
// labels and bars; 0 elsewhere.
int ColourCellAt(int y, int x);
// Programs attribute k from CurPal entry k.
void ProgramAttribute(int k);

void PrintAt(int row, int col, std::string_view text, int attr);
// Prints text in a text cell, then moves the printed cells `shift` pixels
// sideways, so that it lands between the 8-pixel grid positions.
void PrintShifted(EditorState& ed, int row, int col, std::string_view text, int attr, int shift);
void DrawCellBars(int c, int red, int green, int blue);
void RedrawAllBars();
void MarkCell(int c);
void ClearCellMarks();
// Highlight (attribute 15) or release (attribute 1) of a menu button.
void DrawButton(Button button, int attr);

}  // namespace editor
