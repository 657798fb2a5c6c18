// The colour-file reader on any bytes: it ends with colours or a reason,
// never both or neither; a palette made from what it reads, written in every
// export format, reads back to the same 13 colours. The same bytes taken as
// a name give a description of what a description box accepts, at most 20
// characters, in a palette file that reads back as exactly that.
#include <cstddef>
#include <cstdint>

#include "core/palette_file.h"
#include "fuzz_support.h"
#include "interchange/description.h"
#include "interchange/export_formats.h"
#include "interchange/import_formats.h"

namespace {

void CheckDescriptionOf(std::string_view text) {
  const std::string stored = interchange::DescriptionFromText(text).stored;
  if (stored.size() > kDescriptionLimit) fuzz::Fail("a description over 20 characters");
  for (char c : stored)
    if (c != '_' && !IsDescriptionChar(static_cast<unsigned char>(c)))
      fuzz::Fail("a description character the boxes refuse");
  const PalColours grey = DefaultGreyPalette();
  const FileResult<PalFile> read = ReadPalBytes(PalFileBytes(stored, grey), "FUZZ.TNP");
  if (!read || read->description != stored || read->colours != grey)
    fuzz::Fail("a made description does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckDescriptionOf(fuzz::AsText(data, size));
  const interchange::ParsedColourFile parsed =
      interchange::ParseColourFile(fuzz::AsText(data, size));
  if (parsed.file.has_value() == !parsed.problem.empty())
    fuzz::Fail("a reading gave both colours and a problem, or neither");
  if (!parsed.file || parsed.file->colours.empty()) return 0;

  const PalColours colours = interchange::ThirteenOf(parsed.file->colours);
  for (ColourValue colour : colours)
    if (colour < 0 || (colour & ~0x3F3F3F) != 0) fuzz::Fail("a level outside 0..63");
  for (std::string_view name : interchange::kExportFormatNames) {
    const std::optional<std::string> bytes =
        interchange::ExportBytes(*interchange::ExportFormatNamed(name), "Fuzz", colours);
    if (!bytes) fuzz::Fail("export failed: " + std::string(name));
    const interchange::ParsedColourFile again = interchange::ParseColourFile(*bytes);
    if (!again.file) fuzz::Fail("an export did not read back: " + std::string(name));
    if (interchange::ThirteenOf(again.file->colours) != colours)
      fuzz::Fail("an export read back to other colours: " + std::string(name));
  }
  return 0;
}
