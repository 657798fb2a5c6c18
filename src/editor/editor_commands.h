// The command loop and the commands Copy, Paste, Flip and Save.
#pragma once

#include "editor/editor_state.h"

namespace editor {

enum class EditorEnd { kSaved, kAbandoned };
EditorEnd RunCommandLoop(EditorState& ed);
void Copy(EditorState& ed);
void Paste(EditorState& ed);
void Flip(EditorState& ed);
// False when the file could not be written (reported; the editor goes on).
bool Save(EditorState& ed);

}  // namespace editor
