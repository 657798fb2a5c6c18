// The viewer's and the editor's screens for one palette file, drawn on the
// headless machine by the tools' own drawing code, exactly as the window
// shows them when the screen has just been entered, but without the mouse
// pointer.
#pragma once

#include <string>

#include "core/palette_file.h"
#include "platform/frame.h"
#include "viewer/viewer.h"

namespace cli {

enum class Screen { kViewerOnBlack, kViewerOnWhite, kEditor };

// `listed_name` is the file's name as the directory listing gives it (upper
// case); `description` and `colours` are what the file holds. `legend`
// applies to the viewer's screens only.
plat::Frame DrawScreen(Screen screen, const std::string& listed_name,
                       const std::string& description, const PalColours& colours,
                       ViewerLegend legend = ViewerLegend::kShown);

// Every pixel as a square of scale x scale.
plat::Frame Enlarged(const plat::Frame& frame, int scale);

}  // namespace cli
