// Tune for every reader (key T): the search of `palmaker tune` with its
// defaults on the palette being edited. When the aim is met the palette
// takes the result as one undo step; the figures before and after stand in
// the help area until the pointer moves.
#pragma once

#include <array>
#include <string>

#include "colour/palette_tune.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"

namespace editor {

// The help area's rows 32..41 for a result.
std::array<std::string, 10> TuneFigures(const colour::TuneResult& result,
                                        const colour::TuneAim& aim);
void TuneForEveryReader(EditorState& ed, const Pointer& pointer);

}  // namespace editor
