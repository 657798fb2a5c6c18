// The slider procedures Interpolate and Gamma: their panels and loops.
#pragma once

#include "editor/editor_state.h"

namespace editor {

void Interpolate(EditorState& ed);
void Gamma(EditorState& ed);
void DrawChannelToggles(const ChannelSelection& channels, int bx, int by);

}  // namespace editor
