// The help area: the topic under the pointer in each state, and its drawing.
#pragma once

#include <span>
#include <string>

#include "editor/editor_state.h"

namespace editor {

// The topic for a pointer position in a state; 0 when none.
int HelpTopicAt(int y, int x, int state);
void UpdateHelp(HelpState& help, int y, int x, int state);
void ShowHelp(int topic);
// Shows lines from the area's first row in place of the topic, in the main
// state; they stay until the pointer moves to another topic. While the
// values view is shown it keeps the area and the lines are not drawn.
void ShowHelpLines(HelpState& help, std::span<const std::string> lines, int y, int x);

}  // namespace editor
