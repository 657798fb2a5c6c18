// The two preview areas beside the colour column, on black and on white.
#pragma once

namespace editor {

// Draws both areas once; later colour changes show through the registers.
void DrawPreviewAreas();

}  // namespace editor
