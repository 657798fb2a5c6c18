// Dragging a channel bar to a level and a colour to a new cell.
#pragma once

#include "editor/editor_screen.h"
#include "editor/editor_state.h"

namespace editor {

void ChangeChannelBar(EditorState& ed, int y, int x);
// Stores the levels in entry k and shows them, as a bar drag does.
void SetCellLevels(int k, const Levels& levels);
void DragColour(EditorState& ed, int y, int x);

}  // namespace editor
