#include "viewer/entry_colours.h"

#include <algorithm>

#include "core/palette_file.h"
#include "platform/machine.h"

GraphicsScreenAfterRead ReadEntryColours(const std::string& file,
                                         std::array<ColourValue, 15>& pal) {
  PalColours colours;
  std::copy(pal.begin() + 2, pal.end(), colours.begin());
  std::string description;
  GraphicsScreenAfterRead screen = GraphicsScreenAfterRead::kKept;
  plat::Machine& m = plat::M();
  const std::string problem = ReadPalFileQuietly(file, description, colours);
  if (!problem.empty()) {
    m.SetTextMode();
    ReportPalFileError(problem);
    m.SetGraphicsMode();
    screen = GraphicsScreenAfterRead::kCleared;
  }
  // On failure the reader has left `colours` as they were.
  std::copy(colours.begin(), colours.end(), pal.begin() + 2);
  return screen;
}
