// The values view of the help area (key N).
#pragma once

#include <array>
#include <string>

#include "editor/editor_state.h"

namespace editor {

// The values view's rows 32..41 for a cell (0: no colour). A colour that
// its file line still holds is shown with that line as it stands.
std::array<std::string, 10> ValuesViewText(int cell, const FileLines& lines = {});
// The colour lines of a palette file; lines it lacks, or all of them when it
// cannot be read, are empty.
FileLines ReadFileLines(const std::string& file);
// Draws the rows of the values view that changed; a row drawn equal to the
// shown one is not drawn again.
void UpdateValuesView(HelpState& help, int y, int x);
// Switches the values view on or off; off brings the topics back.
void ToggleValuesView(HelpState& help, int y, int x);

}  // namespace editor
