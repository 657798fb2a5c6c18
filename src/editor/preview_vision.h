// What each reader sees, in the preview areas (key V): the previews present
// the palette as the current vision sees it while the colour column keeps
// the true colours, and the vision's name stands at the right of the prompt
// row. Normal vision shows nothing of it.
#pragma once

#include "colour/colour_science.h"

namespace editor {

// The next vision of the viewer's order; back at normal, the previews show
// the true colours again.
void StepPreviewVision();
// Normal vision, with nothing drawn: on entering and leaving the editor.
void ResetPreviewVision();
// The previews' registers again from the screen's, after a register change.
void FollowPreviewVision();

}  // namespace editor
