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
// Removes every item of both lists of MainPal and fills them again.
void ChangeChannelBar(EditorState& ed, int y, int x);
void DragColour(EditorState& ed, int y, int x);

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
