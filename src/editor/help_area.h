// The help area: the topic under the pointer in each state, and its drawing.
#pragma once

#include "editor/editor_state.h"

namespace editor {

// The topic for a pointer position in a state; 0 when none.
int HelpTopicAt(int y, int x, int state);
void UpdateHelp(HelpState& help, int y, int x, int state);
void ShowHelp(int topic);

}  // namespace editor
