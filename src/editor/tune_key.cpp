/*
 * Runs the tuning search on the palette being edited, takes the colours over only when the aim is
 * met, and reports either outcome as ten rows of text. TuneForEveryReader settles pending input
 * and earlier changes before it searches, then writes the palette, redraws and records the step.
 * TuneFigures only formats the result and touches no editor state.
 */
#include "editor/tune_key.h"

#include <cstdio>

#include "core/palette_file.h"
#include "editor/editor_geometry.h"
#include "editor/editor_keys.h"
#include "editor/help_area.h"
#include "mouse/mouse.h"

namespace editor {

namespace {

// The widths match the heading in rows[2]: 18 characters for head, 6 for each of four figures and
// 5 for grey.
std::string SmallestSteps(const char* head, const colour::PaletteContrast& c) {
  const auto& v = c.visions;  // normal, protanopia, deuteranopia, tritanopia, greyscale
  return FormatLine("%-18s%6.2f %6.2f %6.2f %6.2f %5.2f", head, v[0].min, v[1].min, v[2].min,
                    v[3].min, v[4].min);
}

}  // namespace

std::array<std::string, 10> TuneFigures(const colour::TuneResult& r, const colour::TuneAim& aim) {
  std::array<std::string, 10> rows;
  rows[0] = "Tune for Every Reader . . .";
  rows[1] = r.met ? FormatLine("Aim met: every step at least %.2f, L* rising.", aim.min_delta_e)
                  : FormatLine("Aim %.2f not met: best %.2f; nothing changed.", aim.min_delta_e,
                               r.reached);
  rows[2] = "Smallest step     normal protan deutan tritan  grey";
  rows[3] = SmallestSteps("  before", r.before);
  rows[4] = SmallestSteps(r.met ? "  after" : "  best reached", r.after);
  rows[5] = FormatLine("L* rises: before %s, after %s.", r.before.lightness_rises ? "yes" : "no",
                       r.after.lightness_rises ? "yes" : "no");
  if (r.largest_move_colour > 0)
    rows[6] = FormatLine("Largest move %.2f (colour %d), total %.2f.", r.largest_move,
                         r.largest_move_colour, r.total_move);
  else
    rows[6] = "No colour moved.";
  // An aim met without moving a colour leaves nothing to undo, so the hint is left out.
  if (r.met && r.largest_move_colour > 0) rows[8] = "Ctrl+Z undoes the change.";
  // The limit explains a failure only when the aim lies above it: aim 10 with limit 8.5 prints "at
  // most 8.50", while limit 12 leaves the row empty.
  if (!r.met && aim.min_delta_e > r.lightness_limit)
    rows[8] = FormatLine("Rising L* allows at most %.2f in greyscale.", r.lightness_limit);
  return rows;
}

void TuneForEveryReader(EditorState& ed, const Pointer& pointer) {
  EndLevelEntry(ed.keys);
  RecordChange(ed);  // a change earlier in this pass is a step of its own
  const colour::TuneAim aim;
  const colour::TuneResult result = colour::TunePalette(ColoursFromCurPal(), aim);
  if (result.met) {
    ColoursToCurPal(result.colours);
    for (int k = kFirstColour; k <= kLastColour; ++k) ProgramAttribute(k);
    MouseHide();
    RedrawAllBars();
    MouseShow();
    RecordChange(ed);
  }
  ShowHeldNote(ed.help, TuneFigures(result, aim), pointer.y, pointer.x, StateMain);
}

}  // namespace editor
