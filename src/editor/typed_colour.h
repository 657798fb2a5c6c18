// A colour typed as #RRGGBB (key #) for the chosen bar's colour or the one
// under the pointer: each 8-bit value becomes the nearest level.
#pragma once

#include "editor/editor_screen.h"
#include "editor/editor_state.h"

namespace editor {

// Starts typing a colour for the chosen bar's cell, or else the cell under
// the pointer; white and black are refused on the prompt line.
void StartTypedColour(EditorState& ed, const Pointer& pointer);
// The prompt line with the digits typed so far.
void ShowTypedColour(EditorState& ed);
// A hexadecimal digit (0..9, A..F) of the colour being typed.
void TypeColourDigit(EditorState& ed, char digit);
// Enter: six digits set the colour as one undo step; fewer do nothing.
void EnterTypedColour(EditorState& ed);

}  // namespace editor
