// Entering the editor: the registers, the state and the whole screen.
#pragma once

#include <string_view>

#include "editor/editor_state.h"

namespace editor {

// Steps of the entry after the graphics mode is set: registers, state, the
// whole screen, the pointer at (320, 330).
void EnterEditor(EditorState& ed);
// The column, in text columns, that centres a description.
int DescriptionColumn(std::string_view caption);

}  // namespace editor
