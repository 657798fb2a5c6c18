// The editor's drawing helpers: colours of the cells, the channel bars, the
// cell marks, the menu buttons and text placement; and the input helpers
// its polling loops share.
#include "editor/editor_screen.h"

#include <algorithm>

#include "editor/editor_geometry.h"
#include "editor/editor_state.h"
#include "editor/preview_vision.h"
#include "mouse/mouse.h"
#include "palette/palette_rules.h"
#include "platform/machine.h"

namespace editor {

namespace {

// Indexed by the value of Button, so the order must match that enum. The main help rules in
// help_area.cpp repeat these ranges, so a moved button needs both changed.
constexpr Span kButtonSpans[] = {
    {152, 200},  // Copy
    {208, 264},  // Paste
    {272, 320},  // Flip
    {328, 384},  // Gamma
    {392, 496},  // Interpolate
    {504, 552},  // Save
    {560, 632},  // Abandon
};

// Cells count upwards from the bottom: with a pitch of 32, cell 15 starts at row 0, cell 1 at 448
// and cell 16 at -32.
constexpr int CellTop(int c) {
  return kCellPitch * (15 - c);
}

constexpr std::uint16_t kEveryOther = 0xAAAA;

}  // namespace

Span ButtonSpan(Button button) {
  return kButtonSpans[static_cast<int>(button)];
}

// Only the top edge is tested, so a press below kMenuBottom still counts for the button in that
// column.
bool OnButton(Button button, int y, int x) {
  return y >= kMenuTop && ButtonSpan(button).Holds(x);
}

void ReadPointer(Pointer& pointer) {
  MouseStatus(pointer.y, pointer.x, pointer.left, pointer.right);
}

std::string ReadKeyUpper() {
  std::string key = plat::M().InKey();
  if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 32);
  return key;
}

// Takes keys until none is waiting, so that keys pressed during an operation do not reach the
// command loop afterwards.
void FlushKeyboard() {
  while (!plat::M().InKey().empty()) {
  }
}

plat::GraphicsScreen& Screen() {
  return plat::M().graphics;
}

Levels SplitColour(ColourValue v) {
  return {pal::RedOf(v), pal::GreenOf(v), pal::BlueOf(v)};
}

// Red fills the low byte, then green, then blue: levels 63, 0, 1 give 63 + 65536 = 65599. Each
// level must lie in 0..255, or it spills into its neighbour.
ColourValue JoinColour(const Levels& levels) {
  return levels.red | levels.green * 256 | levels.blue * 65536;
}

ColourValue CellColour(int c) {
  if (c == kWhiteCell) return pal::kWhite;
  if (c == kBlackCell) return pal::kBlack;
  return CurPal[c];
}

int CellAtY(int y) {
  return 15 - y / kCellPitch;  // y is a screen row, 0..479
}

int ColourCellAt(int y, int x) {
  // Tested before the division, which truncates towards zero: y = -1 would otherwise count as cell
  // 15. Screen rows give cells 1 to 15, which leaves 0 free for none.
  if (x < kColumnLeft || x > kBarRight || y < 0 || y > 479) return 0;
  return CellAtY(y);
}

void ProgramAttribute(int k) {
  Screen().SetRegister(k, CurPal[k] & kLevelMask);
  FollowPreviewVision();
}

void PrintAt(int row, int col, std::string_view text, int attr) {
  Screen().PrintText(row, col, text, attr);
}

void PrintShifted(EditorState& ed, int row, int col, std::string_view text, int attr, int shift) {
  const int x = 8 * (col - 1);
  const int y = 8 * (row - 1);
  const int width = 8 * static_cast<int>(text.size());
  PrintAt(row, col, text, attr);
  ed.image = Screen().Capture(x, y, x + width - 1, y + 7);
  // The unshifted text is blanked before Put, not after, because a small shift makes the two
  // places overlap.
  PrintAt(row, col, std::string(text.size(), ' '), attr);
  Screen().Put(x + shift, y, ed.image);
}

void DrawCellBars(int c, int red, int green, int blue) {
  plat::GraphicsScreen& g = Screen();
  const int top = CellTop(c);
  const std::pair<int, int> bars[] = {{red, top + 5}, {green, top + 13}, {blue, top + 21}};
  for (auto [v, y] : bars) {
    // The full track is repainted first so that a lowered level leaves nothing of the longer bar.
    // One level is one pixel: level 40 ends at kBarLeft + 40.
    g.FillBox(kBarLeft, y, kBarRight, y + 4, kBlack);
    g.Line(kBarLeft, y + 2, kBarRight, y + 2, kWhite);
    g.FillBox(kBarLeft, y, kBarLeft + v, y + 4, kGrey);
    g.Line(kBarLeft + v, y, kBarLeft, y, kWhite, kEveryOther);
    g.Line(kBarLeft + v, y + 4, kBarLeft, y + 4, kBlack, kEveryOther);
  }
}

void RedrawAllBars() {
  for (int c = 1; c <= 15; ++c) {
    const Levels l = SplitColour(CellColour(c));
    DrawCellBars(c, l.red, l.green, l.blue);
  }
}

namespace {
void DrawCellMarks(int c, int attr) {
  const int top = CellTop(c);
  Screen().FillBox(6, top + 1, 10, top + 29, attr);
  Screen().FillBox(64, top + 1, 68, top + 29, attr);
}
}  // namespace

void MarkCell(int c) {
  DrawCellMarks(c, kWhite);
}

void ClearCellMarks() {
  // Cell 16 lies above the screen; its marks clip away.
  for (int c = 1; c <= 16; ++c) DrawCellMarks(c, kBlack);
  PrintAt(kPromptRow, kPromptCol, std::string(kPromptWidth, ' '), kWhite);
}

void DrawButton(Button button, int attr) {
  const Span span = ButtonSpan(button);
  Screen().Box(span.from, kMenuTop, span.to, kMenuBottom, attr);
}

}  // namespace editor
