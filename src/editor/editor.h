// The palette editor: a full-screen graphics editor of CurPal's 13 colours.
#pragma once

// Runs the editor on CurPal and the current file of MainPal; returns with
// the 80 x 50 text screen restored.
void EditPalette();
