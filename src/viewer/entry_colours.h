// Reading the colours of a list entry while the viewer's graphics screen is
// up. Message boxes are drawn on the text screen only, so a file that cannot
// be read is reported with the text screen showing, where its box can be
// seen and answered; the graphics screen is then set up again (cleared,
// default registers) and the caller redraws it.
#pragma once

#include <array>
#include <string>

#include "core/globals.h"

enum class GraphicsScreenAfterRead { kKept, kCleared };

// Colours 1..13 of `file` into entries 2..14 of `pal`, read once. A file
// that cannot be read is reported as ReadPalFile reports it and leaves the
// entries as they were.
GraphicsScreenAfterRead ReadEntryColours(const std::string& file, std::array<ColourValue, 15>& pal);
