// Even out (key E): two colours are chosen as for Interpolate, and the
// colours between them are re-spaced along the palette's own path in CIELAB
// (colour/even_out.h) as one undo step; the smallest and largest step
// before and after stand in the help area until the pointer moves.
#pragma once

#include <array>
#include <string>

#include "colour/even_out.h"
#include "editor/editor_state.h"

namespace editor {

// The help area's rows 32..41 after evening out cells first..second.
std::array<std::string, 10> EvenOutFigures(int first, int second,
                                           const colour::EvenOutResult& result);
void EvenOutColours(EditorState& ed);

}  // namespace editor
