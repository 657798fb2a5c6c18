// The viewer's and the editor's screens for one palette file, drawn by the
// headless machine with the program's own code, exactly as the window shows
// them when the screen has just been entered, but without the mouse pointer.
#pragma once

#include <optional>
#include <string>

#include "core/palette_file.h"
#include "platform/frame.h"

namespace cli {

enum class Screen { kViewerOnBlack, kViewerOnWhite, kEditor };

// `listed_name` is the file's name as the directory listing gives it (upper
// case), in the working directory, which the viewer reads; `description` and
// `colours` are what the file holds. nullopt when the screen did not come up.
std::optional<plat::Frame> DrawScreen(Screen screen, const std::string& listed_name,
                                      const std::string& description, const PalColours& colours);

// Every pixel as a square of scale x scale.
plat::Frame Enlarged(const plat::Frame& frame, int scale);

}  // namespace cli
