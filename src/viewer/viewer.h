// The palette viewer: steps through the palettes of LstSelPal.
#pragma once

// Returns with the 80 x 50 text screen restored.
void ViewPalettes();
