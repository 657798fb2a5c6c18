/*
 * Re-spaces the colours between two chosen cells and holds a small table of step sizes in the help
 * area. A level being typed and an earlier change are closed off before the choice starts. The
 * inner entries are then replaced, programmed and recorded as one step. Without a pair, or with no
 * cell between the two, no entry is written and no note appears.
 */
#include "editor/even_out_key.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "editor/editor_geometry.h"
#include "editor/editor_keys.h"
#include "editor/editor_screen.h"
#include "editor/help_area.h"
#include "editor/pick_colour.h"
#include "mouse/mouse.h"

namespace editor {

namespace {

std::string CellName(int cell) {
  if (cell == kBlackCell) return "black";
  if (cell == kWhiteCell) return "white";
  return std::to_string(cell - 1);
}

}  // namespace

std::array<std::string, 10> EvenOutFigures(int first, int second,
                                           const colour::EvenOutResult& result) {
  // Rows not assigned stay empty and are drawn as blanks. The %8.2f fields keep the figures under
  // the two headings.
  std::array<std::string, 10> rows;
  rows[0] = "Even Out . . .";
  rows[2] =
      "Colours " + CellName(first) + " to " + CellName(second) + " re-spaced along their path.";
  rows[3] = "Steps (CIEDE2000)      smallest   largest";
  rows[4] = FormatLine("  before               %8.2f  %8.2f", result.before.smallest,
                       result.before.largest);
  rows[5] = FormatLine("  after                %8.2f  %8.2f", result.after.smallest,
                       result.after.largest);
  // The run includes both ends, so more than two colours means there was something between them to
  // change.
  if (result.colours.size() > 2) rows[7] = "Ctrl+Z undoes the change.";
  return rows;
}

void EvenOutColours(EditorState& ed) {
  EndLevelEntry(ed.keys);
  RecordChange(ed);  // a change earlier in this pass is a step of its own
  MouseHide();
  auto [first, second] = ChooseTwoColours(ed, "Even Out");
  // The cells may be picked in either order, hence abs: 9 then 8 differ by 1 and have nothing
  // between them.
  if (first != 0 && std::abs(second - first) > 1) {
    if (first > second) std::swap(first, second);
    std::vector<ColourValue> run;
    for (int k = first; k <= second; ++k) run.push_back(CellColour(k));
    const colour::EvenOutResult result = colour::EvenOut(run);
    for (int k = first + 1; k < second; ++k) {
      CurPal[k] = result.colours[k - first];
      ProgramAttribute(k);
    }
    RedrawAllBars();
    ClearCellMarks();
    MouseShow();
    RecordChange(ed);
    Pointer p;
    // The pointer is read after the choice, so the note is tied to where the pointer rests now.
    ReadPointer(p);
    ShowHeldNote(ed.help, EvenOutFigures(first, second, result), p.y, p.x, StateMain);
  } else {
    ClearCellMarks();
    MouseShow();
  }
  FlushKeyboard();
}

}  // namespace editor
