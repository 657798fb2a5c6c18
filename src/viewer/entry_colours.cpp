#include "viewer/entry_colours.h"

#include <algorithm>

#include "core/file_messages.h"
#include "core/palette_file.h"
#include "platform/machine.h"
#include "toolkit/toolkit.h"

GraphicsScreenAfterRead ReadEntryColours(const std::string& file,
                                         std::array<ColourValue, 15>& pal) {
  const FileResult<PalFile> read = ReadPalFile(file);
  if (read) {
    std::copy(read->colours.begin(), read->colours.end(), pal.begin() + 2);
    return GraphicsScreenAfterRead::kKept;
  }
  plat::Machine& m = plat::M();
  m.SetTextMode();
  const BoxText box = ReadPalFileBox(read.problem());
  tk::MsgBox(box.text, tk::kMbOk, box.title);
  m.SetGraphicsMode();
  return GraphicsScreenAfterRead::kCleared;
}
