/*
 * Re-spaces the colours between two chosen cells and reports how even the steps were and are. The
 * run is read from the palette in ascending order, evened as a copy, and its inner entries are
 * written back and programmed. One RecordChange before the write and one after it make the
 * operation a single undo step. The figures come from the old and new runs, so both are kept until
 * the note is drawn.
 */
#include "editor/even_out.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "colour/even_spacing.h"
#include "editor/editor_geometry.h"
#include "editor/editor_keys.h"
#include "editor/editor_screen.h"
#include "editor/help_area.h"
#include "editor/pick_colour.h"
#include "mouse/mouse.h"

namespace editor {

namespace {

// Formatted, not built from short literals: the names then stay whole
// strings in the program's data.
std::string CellName(int cell) {
  char name[24];
  if (cell == kBlackCell || cell == kWhiteCell)
    std::snprintf(name, sizeof name, "%s", cell == kBlackCell ? "black" : "white");
  else
    std::snprintf(name, sizeof name, "colour %d", cell - 1);
  // Cell numbers are one above the shown colour numbers: cell 2 reads "colour 1".
  return name;
}

std::string StepsLine(int first, int second) {
  char line[64];
  std::snprintf(line, sizeof line, "From %s to %s, %d steps in CIEDE2000:", CellName(first).c_str(),
                CellName(second).c_str(), second - first);
  return line;
}

std::string RangeLine(const char* when, const colour::StepRange& range) {
  char line[64];
  std::snprintf(line, sizeof line, "%s smallest %.1f, largest %.1f", when, range.smallest,
                range.largest);
  return line;
}

std::array<std::string, 10> Figures(int first, int second, const colour::StepRange& before,
                                    const colour::StepRange& after, bool changed) {
  // With neighbouring or equal cells there is nothing to measure between. Rows not listed here are
  // empty strings, which the note drawing pads to blanks.
  if (second - first < 2) return {"Even Out . . .", "", "There are no colours between them."};
  return {"Even Out . . .",
          "",
          StepsLine(first, second),
          RangeLine("Before:", before),
          RangeLine("After: ", after),
          changed ? "Ctrl+Z takes the colours back." : "They are as even as the levels allow."};
}

}  // namespace

void EvenOut(EditorState& ed) {
  MouseHide();
  auto [first, second] = ChooseTwoColours(ed, "Even Out");
  // A first cell of 0 means no pair was chosen; only the cleanup below then runs.
  if (first != 0) {
    if (first > second) std::swap(first, second);
    std::vector<ColourValue> run;
    for (int k = first; k <= second; ++k) run.push_back(CellColour(k));
    const std::vector<ColourValue> evened = colour::EvenOut(run);
    RecordChange(ed);  // a mouse change earlier in this pass is a step of its own
    // The end colours stay as they are: for cells 3 to 7, entries 4 to 6 take evened[1] to
    // evened[3].
    for (int k = first + 1; k < second; ++k) {
      CurPal[k] = evened[k - first];
      ProgramAttribute(k);
    }
    RedrawAllBars();
    RecordChange(ed);
    Pointer p;
    ReadPointer(p);
    ShowHeldNote(
        ed.help,
        Figures(first, second, colour::StepsAlong(run), colour::StepsAlong(evened), evened != run),
        p.y, p.x, StateMain);
  }
  ClearCellMarks();
  MouseShow();
  FlushKeyboard();
}

}  // namespace editor
