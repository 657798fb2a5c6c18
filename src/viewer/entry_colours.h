// Reading the colours of a list entry while the viewer's graphics screen is
// up. Message boxes are drawn on the text screen only, so a file that cannot
// be read is reported with the text screen showing, where its box can be
// seen and answered; the graphics screen is then set up again (cleared,
// default registers) and the caller redraws it.
#pragma once

#include <string>

#include "core/palette_file.h"

enum class GraphicsScreenAfterRead { kKept, kCleared };

// Colours 1..13 of `file` into `colours`, read once. A file that cannot be
// read is reported as ReadPalFile reports it and leaves the colours as they
// were.
GraphicsScreenAfterRead ReadEntryColours(const std::string& file, PalColours& colours);
