// The palette editor's shared pieces: the screen geometry, the state of one
// editor run and the helpers that its units (screen, commands, picking,
// slider procedures, help area, previews) call on each other.
//
// Attributes have fixed roles: 0 black background, 1 interface grey, 2..14
// the palette colours (attribute k shows CurPal entry k), 15 white. A colour
// change only reprograms its register; nothing is redrawn to show it.
//
// Every drawing helper expects the pointer hidden; callers bracket drawing
// with MouseHide and MouseShow.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/globals.h"
#include "core/palette_file.h"
#include "editor/undo_history.h"
#include "platform/graphics_screen.h"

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

// State codes passed to the help update on every poll.
enum StateCode : int {
  StateMain = 0,
  StatePicking = 1,
  StateInterpolate = 2,
  StateGamma = 3,
  StateDragging = 4,
};

enum class Button { kCopy, kPaste, kFlip, kGamma, kInterpolate, kSave, kAbandon };
struct Span {
  int from = 0;
  int to = 0;
  constexpr bool Holds(int v) const { return v >= from && v <= to; }
};
Span ButtonSpan(Button button);
// A press at (y, x) lies on the button.
bool OnButton(Button button, int y, int x);

struct ChannelSelection {
  bool red = true;
  bool green = true;
  bool blue = true;
};

struct HelpState {
  int last_state = -1;  // -1: the first update blanks the area
  int last_topic = 0;   // 0: nothing shown
  // The values view (key N) in place of the topics, in every state.
  bool values_view = false;
  int values_cell = 0;                       // the cell it shows; 0 follows the pointer
  std::array<std::string, 10> values_shown;  // rows 32..41 as drawn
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

// Editing from the keyboard: the chosen bar, a level being typed for it,
// and the last keyboard change, which a quick repeat on the same bar joins.
struct KeyEditing {
  int bar = -1;              // -1: none chosen yet, nothing marked
  std::string typed;         // digits typed for the chosen bar
  bool prompt_used = false;  // the prompt line shows the typed level or a refusal
  int step_bar = -1;         // the bar of the last keyboard step
  std::uint64_t step_ms = 0;
  std::uint64_t step_serial = 0;  // the history's serial after that step
};

// Everything one editor run keeps, set afresh on every entry. The two slider
// positions are program-wide (InterpolateSlider, GammaSlider).
struct EditorState {
  ColourValue clipboard = 0;
  bool clipboard_filled = false;
  ChannelSelection channels;
  int lock_row = 0;  // the bar being dragged, 0 = none
  Span lock_x{kBarLeft, kBarRight};
  HelpState help;
  UndoHistory history;
  KeyEditing keys;
  plat::PixelBlock image;                // label strip and panel captures
  std::optional<plat::PixelBlock> drag;  // only while a colour is dragged
};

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

// --- colours -------------------------------------------------------------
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
// Programs attribute k from CurPal entry k.
void ProgramAttribute(int k);

// --- screen helpers --------------------------------------------------------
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
void DrawPreviewAreas();

// --- entering -------------------------------------------------------------
// Steps of the entry after the graphics mode is set: registers, state, the
// whole screen, the pointer at (320, 330).
void EnterEditor(EditorState& ed);
// The column, in text columns, that centres a description.
int DescriptionColumn(std::string_view caption);

// --- commands --------------------------------------------------------------
enum class EditorEnd { kSaved, kAbandoned };
EditorEnd RunCommandLoop(EditorState& ed);
// 1..15, or 0 after Esc. Called and returns with the pointer hidden.
int PickColour(EditorState& ed, int excluded);
// (first, second); first is 0 when either pick was cancelled.
std::pair<int, int> ChooseTwoColours(EditorState& ed, std::string_view title);
void Copy(EditorState& ed);
void Paste(EditorState& ed);
void Flip(EditorState& ed);
// False when the file could not be written (reported; the editor goes on).
bool Save(EditorState& ed);
void ChangeChannelBar(EditorState& ed, int y, int x);
// Stores the levels in entry k and shows them, as a bar drag does.
void SetCellLevels(int k, const Levels& levels);
void DragColour(EditorState& ed, int y, int x);

// --- undo, keyboard editing and the values view ----------------------------
// Records a change of the palette since the current step as a new step.
void RecordChange(EditorState& ed);
// Handles a key of undo and redo, bar choice and levels, or the values view
// (N) in the command loop; false for any other key, after dropping a level
// being typed. While the left button is held only N is taken.
bool HandleEditingKey(EditorState& ed, const std::string& key, const Pointer& pointer);
// Drops a level being typed and blanks the prompt line it used.
void EndLevelEntry(KeyEditing& keys);
// The values view's rows 32..41 for a cell (0: no colour).
std::array<std::string, 10> ValuesViewText(int cell);
// Draws the rows of the values view that changed; a row drawn equal to the
// shown one is not drawn again.
void UpdateValuesView(HelpState& help, int y, int x);
// Switches the values view on or off; off brings the topics back.
void ToggleValuesView(HelpState& help, int y, int x);

// --- slider procedures -------------------------------------------------------
void Interpolate(EditorState& ed);
void Gamma(EditorState& ed);
void DrawChannelToggles(const ChannelSelection& channels, int bx, int by);

// The range a panel works on, with the colours it had when the panel opened.
struct SliderRun {
  int first = 0;
  int second = 0;
  std::array<ColourValue, 16> saved{};
  Levels p1;  // endpoint levels (Interpolate)
  Levels p2;
};
// e = (2 - s) * 0.9 + 0.1 with single-precision constants, kept unrounded.
long double SliderExponent(float s);
// One channel of cell first + j of a run of n steps from p1 to p2.
int InterpolatedLevel(int p1, int p2, int j, int n, long double e);
// One channel value c bent by the exponent.
int GammaLevel(int c, long double e);
void ApplyInterpolation(const SliderRun& run, const ChannelSelection& channels, float s);
void ApplyGamma(const SliderRun& run, const ChannelSelection& channels, float s);

// --- help area ---------------------------------------------------------------
// The topic for a pointer position in a state; 0 when none.
int HelpTopicAt(int y, int x, int state);
void UpdateHelp(HelpState& help, int y, int x, int state);
void ShowHelp(int topic);
struct HelpLine {
  int row = 0;
  std::string_view text;
};
// The lines of a topic; empty for 0 and for numbers without a text.
std::span<const HelpLine> HelpText(int topic);

}  // namespace editor
