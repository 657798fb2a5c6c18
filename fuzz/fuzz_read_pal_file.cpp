// ReadPalFile on a file of any bytes: it reads the palette or gives one
// problem naming the file, and changes nothing. What it reads from a file
// of plain description survives WritePalFile and a re-read.
#include <cstddef>
#include <cstdint>

#include "core/file_messages.h"
#include "core/palette_file.h"
#include "fuzz_support.h"

namespace {

// A description that a text field gives back unchanged when it stands on
// a line of its own.
bool ReadsBackAsIs(const std::string& description) {
  if (description.empty()) return true;
  if (description.find_first_of(",\r\n\x1a") != std::string::npos) return false;
  const char first = description.front();
  return first != '"' && first != ' ' && first != '\t' && description.back() != ' ';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Environment& env = fuzz::Environment::Get();
  env.RemoveFile("G.TNP");
  const std::string_view bytes = fuzz::AsText(data, size);
  env.WriteFile("F.TNP", bytes);

  const FileResult<PalFile> read = ReadPalFile("F.TNP");
  if (env.ReadFile("F.TNP") != bytes || env.Files().size() != 1)
    fuzz::Fail("ReadPalFile changed the directory");
  if (!read) {
    if (read.problem().file != "F.TNP") fuzz::Fail("a problem that does not name the file");
    if (read.problem().kind == FileProblemKind::kCannotRead)
      fuzz::Fail("a regular file could not be read");
    if (ReadPalFileBox(read.problem()).text.find("F.TNP") == std::string::npos)
      fuzz::Fail("a box that does not name the file");
    return 0;
  }
  if (!ReadsBackAsIs(read->description)) return 0;

  if (!WritePalFile("G.TNP", read->description, read->colours).ok)
    fuzz::Fail("WritePalFile failed");
  const FileResult<PalFile> again = ReadPalFile("G.TNP");
  if (!again) fuzz::Fail("a written file did not read");
  if (again->description != read->description || again->colours != read->colours)
    fuzz::Fail("a written palette reads back otherwise");
  return 0;
}
