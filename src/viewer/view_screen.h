// Drawing the viewer's screen on the 640 x 480 graphics screen: the shaded
// cells, the colour key, the legend texts and the axis marks. Attributes
// 2..14 show the palette's colours 1..13; attribute 1 carries the text and
// marks, attribute 0 the text background.
#pragma once

#include <string>
#include <string_view>

#include "colour/colour_science.h"
#include "core/palette_file.h"
#include "viewer/distance_field.h"

// The legend's position text for entry i (0-based) of n: " 3 of 12 ".
std::string PositionText(int i, int n);

// Registers 2..14: colours 1..13 AND 3F3F3Fh, as `vision` sees them.
void ProgramPaletteRegisters(const PalColours& colours, colour::Vision vision);

// Registers 0 and 1 for the background, the background itself, every cell
// and the key bars.
void DrawField(const DistanceField& field, Background background);

// Title row, position, key help and the marks; cells and bars stay as they are.
void DrawLegend(std::string_view title, int i, int n);

// The axis marks and their label blocks, beside the field and the key bars.
void DrawAxisMarks();

// The simulated vision's name at row 3 from column 2, left of the position
// text, where nothing else is drawn: "Simulated: Deuteranopia". Normal
// vision shows nothing; the name's place is filled with the background.
void DrawVisionLabel(colour::Vision vision, Background background);
