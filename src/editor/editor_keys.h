// The command loop's editing keys: undo and redo, bar choice and levels,
// and the values view.
#pragma once

#include <string>

#include "editor/editor_screen.h"
#include "editor/editor_state.h"

namespace editor {

// Records a change of the palette since the current step as a new step.
void RecordChange(EditorState& ed);
// Handles a key of undo and redo, bar choice and levels, or the values view
// (N) in the command loop; false for any other key, after dropping a level
// being typed. While the left button is held only N is taken.
bool HandleEditingKey(EditorState& ed, const std::string& key, const Pointer& pointer);
// Shows a line of keyboard editing on the prompt line, which the next key
// blanks again.
void ShowKeyPrompt(KeyEditing& keys, const std::string& text);
// Drops a level or colour being typed and blanks the prompt line it used.
void EndLevelEntry(KeyEditing& keys);

}  // namespace editor
