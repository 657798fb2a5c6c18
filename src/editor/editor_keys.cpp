// The command loop's keys beside the command letters: Ctrl+Z undo, Ctrl+Y
// and Ctrl+Shift+Z redo; Up and Down choose a bar and Esc releases it;
// Left, Right, Page Up, Page Down, Home, End and typed digits with Enter set
// its level; # and six hexadecimal digits a colour (typed_colour.h); N the
// values view. A keyboard change draws and programs as a bar drag does, and
// quick repeats on one bar make one undo step.
#include "editor/editor_keys.h"

#include <algorithm>
#include <string>

#include "editor/editor_drags.h"
#include "editor/editor_geometry.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/typed_colour.h"
#include "editor/values_view.h"
#include "mouse/mouse.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

namespace editor {

namespace {

constexpr char kUndo[] = "\x1a";  // Ctrl+Z
constexpr char kRedo[] = "\x19";  // Ctrl+Y
constexpr char kEnter = '\r';
constexpr char kEsc = '\x1b';
constexpr char kBackspace = '\b';
constexpr std::uint64_t kMergeMs = 1000;  // repeats on one bar within this make one step
constexpr std::size_t kMaxDigits = 3;
// The mark of the chosen bar: a small triangle pointing at the bar's right
// end, in the strip x 146..151 that nothing else draws on.
constexpr int kMarkLeft = 147;
constexpr int kMarkRight = 150;
constexpr int kFirstChangeableBar = 3;             // colour 13's red bar
constexpr int kLastChangeableBar = kBarCount - 4;  // colour 1's blue bar

bool IsExtended(const std::string& key, std::uint8_t scan_code) {
  return key.size() == 2 && key[0] == '\0' && static_cast<std::uint8_t>(key[1]) == scan_code;
}

bool Changeable(int cell) {
  return cell >= kFirstColour && cell <= kLastColour;
}

void DrawMark(int bar, int attr) {
  const int y = BarTop(bar);
  for (int x = kMarkLeft; x <= kMarkRight; ++x) {
    const int reach = x - kMarkLeft;  // the triangle widens to the right
    Screen().Line(x, y + 2 - reach, x, y + 2 + reach, attr);
  }
}

void ShowPalette(const PalColours& palette) {
  ColoursToCurPal(palette);
  for (int k = kFirstColour; k <= kLastColour; ++k) ProgramAttribute(k);
  MouseHide();
  RedrawAllBars();
  MouseShow();
}

void MarkBar(EditorState& ed, int bar) {
  KeyEditing& keys = ed.keys;
  MouseHide();
  if (keys.bar >= 0) DrawMark(keys.bar, kBlack);
  if (bar >= 0) DrawMark(bar, kWhite);
  MouseShow();
  keys.bar = bar;
  ed.help.values_cell = bar >= 0 ? BarCell(bar) : 0;
}

// The first choice skips the fixed bars of white and black: Down starts at
// colour 13's red bar, Up at colour 1's blue bar.
void ChooseBar(EditorState& ed, int step) {
  KeyEditing& keys = ed.keys;
  EndLevelEntry(keys);
  const int bar = keys.bar < 0 ? (step > 0 ? kFirstChangeableBar : kLastChangeableBar)
                               : std::clamp(keys.bar + step, 0, kBarCount - 1);
  MarkBar(ed, bar);
}

int& LevelIn(Levels& levels, int bar) {
  const int channel = BarChannel(bar);
  return channel == 0 ? levels.red : channel == 1 ? levels.green : levels.blue;
}

int LevelOf(int bar) {
  Levels l = SplitColour(CellColour(BarCell(bar)));
  return LevelIn(l, bar);
}

// Sets the chosen bar to a level and records the change, merged into the
// previous step when that was a change of the same bar less than a second
// ago and nothing has moved the history since.
void SetLevel(EditorState& ed, int level) {
  KeyEditing& keys = ed.keys;
  const int cell = BarCell(keys.bar);
  if (!Changeable(cell) || level == LevelOf(keys.bar)) return;
  RecordChange(ed);  // a mouse change earlier in this pass is a step of its own
  Levels l = SplitColour(CellColour(cell));
  LevelIn(l, keys.bar) = level;
  SetCellLevels(cell, l);

  const std::uint64_t now = plat::M().NowMs();
  const bool merge = keys.step_bar == keys.bar && keys.step_serial == ed.history.serial() &&
                     now - keys.step_ms < kMergeMs;
  const bool stepped =
      merge ? ed.history.Amend(ColoursFromCurPal()) : ed.history.Record(ColoursFromCurPal());
  keys.step_bar = stepped ? keys.bar : -1;
  keys.step_ms = now;
  keys.step_serial = ed.history.serial();
}

void TypeDigit(EditorState& ed, char digit) {
  KeyEditing& keys = ed.keys;
  if (keys.bar < 0 || !Changeable(BarCell(keys.bar)) || keys.typed.size() >= kMaxDigits) return;
  keys.typed += digit;
  ShowKeyPrompt(keys, "New level (0 to 63), Enter sets it: " + keys.typed);
}

void EnterTypedLevel(EditorState& ed) {
  KeyEditing& keys = ed.keys;
  if (keys.typed.empty()) return;
  const int level = std::stoi(keys.typed);
  if (level > kMaxLevel) {
    // The digits stay typed, so that Backspace can mend them.
    ShowKeyPrompt(keys, "Level " + keys.typed + " refused: levels go from 0 to 63.");
    return;
  }
  EndLevelEntry(keys);
  SetLevel(ed, level);
}

void BackspaceTyped(EditorState& ed) {
  KeyEditing& keys = ed.keys;
  if (keys.colour_cell != 0) {  // a colour: Backspace on the bare # ends it
    if (keys.typed.empty()) return EndLevelEntry(keys);
    keys.typed.pop_back();
    return ShowTypedColour(ed);
  }
  if (keys.typed.empty()) return;
  keys.typed.pop_back();
  if (keys.typed.empty())
    EndLevelEntry(keys);
  else
    ShowKeyPrompt(keys, "New level (0 to 63), Enter sets it: " + keys.typed);
}

// Left, Right, Page Down, Page Up, Home or End on the chosen bar.
void StepLevel(EditorState& ed, const std::string& key) {
  const int level = LevelOf(ed.keys.bar);
  int target = level;
  if (IsExtended(key, plat::scan::kLeft)) target = level - 1;
  if (IsExtended(key, plat::scan::kRight)) target = level + 1;
  if (IsExtended(key, plat::scan::kPageDown)) target = level - 8;
  if (IsExtended(key, plat::scan::kPageUp)) target = level + 8;
  if (IsExtended(key, plat::scan::kHome)) target = 0;
  if (IsExtended(key, plat::scan::kEnd)) target = kMaxLevel;
  SetLevel(ed, std::clamp(target, 0, kMaxLevel));
}

void UndoOrRedo(EditorState& ed, bool redo) {
  EndLevelEntry(ed.keys);
  RecordChange(ed);
  if (redo ? !ed.history.CanRedo() : !ed.history.CanUndo()) return;
  ShowPalette(redo ? ed.history.Redo() : ed.history.Undo());
}

}  // namespace

void ShowKeyPrompt(KeyEditing& keys, const std::string& text) {
  std::string line = text;
  line.resize(kPromptWidth, ' ');
  MouseHide();
  PrintAt(kPromptRow, kPromptCol, line, kWhite);
  MouseShow();
  keys.prompt_used = true;
}

void RecordChange(EditorState& ed) {
  ed.history.Record(ColoursFromCurPal());
}

void EndLevelEntry(KeyEditing& keys) {
  keys.typed.clear();
  keys.colour_cell = 0;
  if (!keys.prompt_used) return;
  keys.prompt_used = false;
  MouseHide();
  PrintAt(kPromptRow, kPromptCol, std::string(kPromptWidth, ' '), kWhite);
  MouseShow();
}

bool HandleEditingKey(EditorState& ed, const std::string& key, const Pointer& pointer) {
  if (key == "N") {
    ToggleValuesView(ed.help, pointer.y, pointer.x);
    return true;
  }
  const bool digit = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
  const bool typing_colour = ed.keys.colour_cell != 0;
  const bool hex_letter = typing_colour && key.size() == 1 && key[0] >= 'A' && key[0] <= 'F';
  const bool editing =
      key == "#" || hex_letter || key == kUndo || key == kRedo ||
      IsExtended(key, plat::scan::kCtrlShiftZ) || digit || key == std::string(1, kEnter) ||
      key == std::string(1, kEsc) || key == std::string(1, kBackspace) ||
      IsExtended(key, plat::scan::kUp) || IsExtended(key, plat::scan::kDown) ||
      IsExtended(key, plat::scan::kLeft) || IsExtended(key, plat::scan::kRight) ||
      IsExtended(key, plat::scan::kPageUp) || IsExtended(key, plat::scan::kPageDown) ||
      IsExtended(key, plat::scan::kHome) || IsExtended(key, plat::scan::kEnd);
  if (!editing) {
    EndLevelEntry(ed.keys);
    return false;
  }
  if (pointer.left) return true;  // the mouse owns the palette while its button is held

  KeyEditing& keys = ed.keys;
  if (key == kUndo) {
    UndoOrRedo(ed, false);
  } else if (key == kRedo || IsExtended(key, plat::scan::kCtrlShiftZ)) {
    UndoOrRedo(ed, true);
  } else if (IsExtended(key, plat::scan::kUp)) {
    ChooseBar(ed, -1);
  } else if (IsExtended(key, plat::scan::kDown)) {
    ChooseBar(ed, +1);
  } else if (key == "#") {
    StartTypedColour(ed, pointer);
  } else if (typing_colour && (digit || hex_letter)) {
    TypeColourDigit(ed, key[0]);
  } else if (typing_colour && key[0] == kEnter) {
    EnterTypedColour(ed);
  } else if (digit) {
    TypeDigit(ed, key[0]);
  } else if (key[0] == kEnter) {
    EnterTypedLevel(ed);
  } else if (key[0] == kBackspace) {
    BackspaceTyped(ed);
  } else if (key[0] == kEsc) {
    // Esc drops what is typed; with nothing typed it releases the chosen bar.
    const bool typing = !keys.typed.empty() || typing_colour;
    EndLevelEntry(keys);
    if (!typing && keys.bar >= 0) MarkBar(ed, -1);
  } else {
    EndLevelEntry(keys);
    if (keys.bar < 0) MarkBar(ed, kFirstChangeableBar);
    StepLevel(ed, key);
  }
  return true;
}

}  // namespace editor
