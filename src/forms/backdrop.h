// The tiled backdrop behind all forms and the forms colour scheme.
#pragma once

#include <array>
#include <string>

#include "platform/text_screen.h"

// The four 26-character rows of one tile (code page 437).
const std::array<std::string, 4>& BackdropTile();
// Draws the tiles onto the text screen in red and green on black.
void DrawTiles(plat::TextScreen& screen);
// Draws the tiles on the current machine's text screen, then applies the
// colour scheme; setting the desktop pattern to none makes the toolkit keep
// a copy of the screen as drawn.
void DrawBackdrop();
