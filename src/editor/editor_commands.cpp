// The editor's command loop and the commands Copy, Paste, Flip and Save
// (Abandon simply ends the loop). Channel-bar and colour drags are in
// editor_drags.cpp, Interpolate and Gamma in slider_procedures.cpp.
#include "editor/editor_commands.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/file_messages.h"
#include "core/pal_lists.h"
#include "core/palette_file.h"
#include "editor/editor_drags.h"
#include "editor/editor_geometry.h"
#include "editor/editor_keys.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/even_out.h"
#include "editor/help_area.h"
#include "editor/pick_colour.h"
#include "editor/preview_vision.h"
#include "editor/slider_procedures.h"
#include "editor/tune_key.h"
#include "editor/values_view.h"
#include "forms/main_pal.h"
#include "mouse/mouse.h"
#include "platform/machine.h"
#include "toolkit/toolkit.h"

namespace editor {

namespace {

// Turns the menu's grey Paste label white after a copy. The label is only a sign: clipboard_filled
// is what lets the command loop call Paste.
void EnablePasteLabel() {
  PrintAt(kMenuRow, 28, "Paste", kWhite);
}

// The graphics screen cannot show a message box: the box is shown on the
// text screen over the desktop, and the editor's screen, registers and
// pointer are put back afterwards.
void ReportOnTextScreen(const std::string& text, const std::string& title) {
  plat::Machine& m = plat::M();
  // The picture, registers and register areas are kept before SetTextMode, since the changes of
  // mode do not preserve the graphics screen.
  const plat::PixelBlock picture =
      Screen().Capture(0, 0, plat::GraphicsScreen::kWidth - 1, plat::GraphicsScreen::kHeight - 1);
  const auto registers = Screen().registers();
  const auto areas = Screen().register_areas();
  Pointer p;
  ReadPointer(p);
  MouseHide();
  m.SetTextMode();
  tk::MsgBox(text, tk::kMbOk, title);
  m.SetGraphicsMode();
  for (int a = 0; a < 16; ++a) Screen().SetRegister(a, registers[a]);
  Screen().SetRegisterAreas(areas);
  Screen().Put(0, 0, picture);
  MouseSetPos(p.x, p.y);
  MouseShow();
}

}  // namespace

void Copy(EditorState& ed) {
  MouseHide();
  DrawButton(Button::kCopy, kWhite);
  PrintAt(kPromptRow, kPromptCol, "Choose the colour you want to copy.", kWhite);
  const int c = PickColour(ed, 0);
  // The clipboard takes the colour's value, not its cell, so later edits of that cell do not alter
  // it. Black and white may be copied too; on 0 the previous copy stays.
  if (c > 0) {
    ed.clipboard = CellColour(c);
    ed.clipboard_filled = true;
    EnablePasteLabel();
  }
  ClearCellMarks();
  DrawButton(Button::kCopy, kGrey);
  PrintAt(kPromptRow, kPromptCol, std::string(35, ' '), kWhite);
  MouseShow();
}

void Paste(EditorState& ed) {
  MouseHide();
  PrintAt(kPromptRow, kPromptCol, "Choose the colour you want to paste to.", kWhite);
  DrawButton(Button::kPaste, kWhite);
  for (;;) {
    const int c = PickColour(ed, 0);
    // Zero ends the choice with the palette unchanged; a fixed cell asks again.
    if (c == 0) break;
    if (c == kBlackCell || c == kWhiteCell) continue;  // the fixed cells take no colour
    CurPal[c] = ed.clipboard;
    ProgramAttribute(c);
    break;
  }
  PrintAt(kPromptRow, kPromptCol, std::string(39, ' '), kWhite);
  ClearCellMarks();
  RedrawAllBars();
  DrawButton(Button::kPaste, kGrey);
  MouseShow();
}

void Flip(EditorState& ed) {
  MouseHide();
  DrawButton(Button::kFlip, kWhite);
  MouseWaitRelease();
  auto [first, second] = ChooseTwoColours(ed, "Flip Palette");
  // A zero second cell means no pair was chosen. The fixed cells are clamped inwards: 1 and 15
  // flip the whole range 2 to 14, while 1 and 2 both become 2 and change nothing.
  if (second != 0) {
    first = std::clamp(first, kFirstColour, kLastColour);
    second = std::clamp(second, kFirstColour, kLastColour);
    if (first > second) std::swap(first, second);
    if (first != second) {
      const int mid = (second - first) / 2 + first;  // INT of a non-negative value
      // Stopping at mid keeps the pairs from being swapped back. For 4 and 9 mid is 6: 4 swaps
      // with 9, 5 with 8, 6 with 7. For 4 and 8 mid is also 6, and 6 swaps with itself.
      for (int k = first; k <= mid; ++k) std::swap(CurPal[k], CurPal[second - k + first]);
      for (int k = kFirstColour; k <= kLastColour; ++k) ProgramAttribute(k);
      RedrawAllBars();
    }
  }
  ClearCellMarks();
  DrawButton(Button::kFlip, kGrey);
  MouseShow();
  FlushKeyboard();
}

bool Save(EditorState&) {
  // A button still held when a failed save returns to the loop would start Save again, so the
  // click is waited out first.
  MouseWaitRelease();
  const std::string file = CurrentFile();
  if (!WritePalFile(file, StoredDescription(CurrentDescription()), ColoursFromCurPal()).ok) {
    const BoxText box = PalWriteBox(file);
    ReportOnTextScreen(box.text, std::string(box.title));
    return false;
  }
  return true;
}

EditorEnd RunCommandLoop(EditorState& ed) {
  Pointer p;
  for (;;) {
    ReadPointer(p);
    UpdateHelp(ed.help, p.y, p.x, StateMain);
    int y = p.y;
    int x = p.x;
    // ChangeChannelBar sets lock_row when it changes a bar. Until the release the row is held
    // there and x kept within lock_x, so a pointer that strays up or down still changes the same
    // bar.
    if (p.left && ed.lock_row > 0) {
      y = ed.lock_row;
      x = std::clamp(x, ed.lock_x.from, ed.lock_x.to);
    }
    if (!p.left) {
      ed.lock_row = 0;
      RecordChange(ed);  // a drag ends with the button, a command before this pass
    }

    if (p.left) {
      EndLevelEntry(ed.keys);
      if (OnButton(Button::kCopy, y, x)) {
        Copy(ed);
      } else if (OnButton(Button::kPaste, y, x)) {
        if (ed.clipboard_filled) Paste(ed);
      } else if (OnButton(Button::kInterpolate, y, x)) {
        MouseWaitRelease();
        Interpolate(ed);
      } else if (OnButton(Button::kSave, y, x)) {
        if (Save(ed)) return EditorEnd::kSaved;
      } else if (OnButton(Button::kAbandon, y, x)) {
        return EditorEnd::kAbandoned;
      } else if (OnButton(Button::kGamma, y, x)) {
        Gamma(ed);
      } else if (OnButton(Button::kFlip, y, x)) {
        Flip(ed);
      } else if (ed.lock_x.Holds(x)) {
        // Only x is tested here; ChangeChannelBar finds the bar from y and ignores a press between
        // bars or on the fixed cells.
        ChangeChannelBar(ed, y, x);
      } else if (x >= kColumnLeft && x <= kColumnRight) {
        DragColour(ed, y, x);
      }
    }

    // The values view shows a change of this pass before the next poll.
    if (ed.help.values_view) UpdateValuesView(ed.help, p.y, p.x);

    const std::string key = ReadKeyUpper();
    // The editing keys come first: while a colour is typed, A to F are its digits, so A does not
    // abandon the editor. A letter such as S ends the typing and then runs its command.
    if (key.empty() || HandleEditingKey(ed, key, p)) continue;
    if (key == "A") return EditorEnd::kAbandoned;
    if (key == "I") Interpolate(ed);
    if (key == "S" && Save(ed)) return EditorEnd::kSaved;
    if (key == "G") Gamma(ed);
    if (key == "F") Flip(ed);
    if (key == "C") Copy(ed);
    if (key == "P" && ed.clipboard_filled) Paste(ed);
    if (key == "V") StepPreviewVision();
    if (key == "T") TuneForEveryReader(ed, p);
    if (key == "E") EvenOut(ed);
  }
}

}  // namespace editor
