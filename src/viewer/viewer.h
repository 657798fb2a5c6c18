// The palette viewer: steps through the palettes of LstSelPal.
#pragma once

#include <string>

#include "colour/colour_science.h"
#include "core/palette_file.h"
#include "platform/machine.h"
#include "viewer/distance_field.h"

// Returns with the 80 x 50 text screen restored.
void ViewPalettes();

// Whether the title row and the key help are drawn; without them the
// picture keeps the field, its colour key and its axis marks.
enum class ViewerLegend { kShown, kLeftOut };

// One palette's viewer screen: what the viewer shows for entry `shown`
// (0-based) of `count`, titled by its list item without trailing spaces.
struct ViewerPicture {
  PalColours colours{};
  std::string title;
  int shown = 0;
  int count = 1;
  Background background = Background::kBlack;
  colour::Vision vision = colour::Vision::kNormal;
  ViewerLegend legend = ViewerLegend::kShown;
};

// Draws the whole screen on `machine`'s graphics screen, which must be in
// graphics mode: registers 0, 1 and 2..14 (the colours as `vision` sees
// them), the field, the key bars, the legend and the vision's name. Reads
// no input.
void DrawViewerScreen(plat::Machine& machine, const ViewerPicture& picture);
