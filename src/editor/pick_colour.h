// Choosing cells of the column with the pointer, for the commands.
#pragma once

#include <string_view>
#include <utility>

#include "editor/editor_state.h"

namespace editor {

// 1..15, or 0 after Esc. Called and returns with the pointer hidden.
int PickColour(EditorState& ed, int excluded);
// (first, second); first is 0 when either pick was cancelled.
std::pair<int, int> ChooseTwoColours(EditorState& ed, std::string_view title);

}  // namespace editor
