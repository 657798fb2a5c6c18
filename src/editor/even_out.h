// Even out (key E): two colours chosen as for Interpolate, and the colours
// between them re-spaced along the palette's own path in CIELAB so that the
// steps between neighbours are as even as the levels allow.
#pragma once

#include "editor/editor_state.h"

namespace editor {

// Called from the command loop with the pointer shown; one undo step. The
// help area then states the smallest and largest step before and after.
void EvenOut(EditorState& ed);

}  // namespace editor
