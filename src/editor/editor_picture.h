// The editor's screen drawn without its command loop: what the editor shows
// once entered, for `render` and for the editor's own entry.
#pragma once

#include "platform/machine.h"

namespace editor {

struct EditorState;

// Where the pointer is put on entry.
inline constexpr int kEntryPointerX = 320;
inline constexpr int kEntryPointerY = 330;

// Draws the entered screen for CurPal and the current file of MainPal on the
// graphics screen: registers, colour column, bars, previews, texts, menu,
// and the help for a pointer resting at the entry point, as the command
// loop's first pass shows it. Sets `ed` afresh for the loop; reads no input.
void DrawEnteredScreen(EditorState& ed);

}  // namespace editor

// The same on `machine`, which must be in graphics mode, with the pointer
// left hidden.
void DrawEditorScreen(plat::Machine& machine);
