/*
 * Loads a palette file's colours and tells the caller whether the graphics picture survived.
 */
#include "viewer/entry_colours.h"

#include "core/file_messages.h"
#include "platform/machine.h"
#include "toolkit/toolkit.h"

GraphicsScreenAfterRead ReadEntryColours(const std::string& file, PalColours& colours) {
  const FileResult<PalFile> read = ReadPalFile(file);
  if (read) {
    colours = read->colours;
    return GraphicsScreenAfterRead::kKept;
  }
  plat::Machine& m = plat::M();
  // MsgBox returns only once answered, so the text screen stays up until then.
  m.SetTextMode();
  const BoxText box = ReadPalFileBox(read.problem());
  tk::MsgBox(box.text, tk::kMbOk, box.title);
  m.SetGraphicsMode();
  return GraphicsScreenAfterRead::kCleared;
}
