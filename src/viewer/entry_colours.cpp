#include "viewer/entry_colours.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/list_fields.h"
#include "core/palette_file.h"
#include "platform/machine.h"

namespace {

// Whether ReadPalFile will take the file without a message: it opens, and
// holds a description and 13 values in the 32-bit range.
bool ReadsWithoutMessage(const std::string& file) {
  std::optional<ListFieldReader> reader = ListFieldReader::Open(file);
  if (!reader) return false;
  reader->ReadText();
  for (int k = 0; k < 13; ++k) {
    if (reader->AtEnd()) return false;
    const double number = reader->ReadNumber();
    if (!(number >= std::numeric_limits<ColourValue>::min() &&
          number <= std::numeric_limits<ColourValue>::max()))
      return false;
  }
  return !reader->failed();
}

}  // namespace

GraphicsScreenAfterRead ReadEntryColours(const std::string& file,
                                         std::array<ColourValue, 15>& pal) {
  PalColours colours;
  std::copy(pal.begin() + 2, pal.end(), colours.begin());
  std::string description;
  GraphicsScreenAfterRead screen = GraphicsScreenAfterRead::kKept;
  plat::Machine& m = plat::M();
  if (ReadsWithoutMessage(file)) {
    ReadPalFile(file, description, colours);
  } else {
    m.SetTextMode();
    ReadPalFile(file, description, colours);
    m.SetGraphicsMode();
    screen = GraphicsScreenAfterRead::kCleared;
  }
  // On failure ReadPalFile has left `colours` as they were.
  std::copy(colours.begin(), colours.end(), pal.begin() + 2);
  return screen;
}
