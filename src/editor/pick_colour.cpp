// Choosing cells of the colour column for Copy, Paste, Flip, Gamma and
// Interpolate.
#include "editor/pick_colour.h"

#include <string>

#include "editor/editor_geometry.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/help_area.h"
#include "mouse/mouse.h"

namespace editor {

namespace {
constexpr char kEsc[] = "\x1b";
}  // namespace

// Polls pointer and keyboard until a press lands on an allowed cell or Esc is read; an excluded
// value of 0 allows every cell. The chosen cell stays marked on return, so the caller clears the
// marks.
int PickColour(EditorState& ed, int excluded) {
  MouseShow();
  Pointer p;
  for (;;) {
    ReadPointer(p);
    UpdateHelp(ed.help, p.y, p.x, StatePicking);
    if (ReadKeyUpper() == kEsc) {
      MouseHide();
      return 0;
    }
    if (p.left && p.x >= kColumnLeft && p.x <= kColumnRight) {
      const int c = CellAtY(p.y);
      // A press on the excluded cell is ignored.
      if (excluded == 0 || c != excluded) {
        MouseHide();
        MarkCell(c);
        MouseShow();
        // Waiting for the release keeps this press from being taken as the next pick too.
        MouseWaitRelease();
        MouseHide();
        return c;
      }
    }
  }
}

std::pair<int, int> ChooseTwoColours(EditorState& ed, std::string_view title) {
  const std::string heading(title);
  PrintAt(kPromptRow, kPromptCol, heading + " - Choose your first colour", kWhite);
  int first = PickColour(ed, 0);
  if (first == 0) {
    FlushKeyboard();
    return {0, 0};
  }
  PrintAt(kPromptRow, kPromptCol, heading + " - Choose your second colour", kWhite);
  const int second = PickColour(ed, first);
  // Esc at the second pick clears the first as well, so callers need test only first: 5 then Esc
  // gives (0, 0).
  if (second == 0) first = 0;
  FlushKeyboard();
  return {first, second};
}

}  // namespace editor
