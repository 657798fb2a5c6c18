// ReadPalFile on a file of any bytes: either it succeeds without a box, or
// it shows exactly one box and leaves both outputs alone. What it reads
// from a file of plain description survives WritePalFile and a re-read.
#include <cstddef>
#include <cstdint>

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
  env.Reset();
  env.RemoveFile("G.TNP");
  env.WriteFile("F.TNP", fuzz::AsText(data, size));

  const std::string sentinel = "\x01unchanged";
  std::string description = sentinel;
  PalColours colours{};
  colours.fill(0x5A5A5A);
  const PalColours untouched = colours;
  const bool ok = ReadPalFile("F.TNP", description, colours);
  if (ok && env.boxes() != 0) fuzz::Fail("a box on a successful read");
  if (!ok && env.boxes() != 1) fuzz::Fail("a failed read without exactly one box");
  if (!ok && (description != sentinel || colours != untouched))
    fuzz::Fail("a failed read changed its outputs");
  if (!ok || !ReadsBackAsIs(description)) return 0;

  if (!WritePalFile("G.TNP", description, colours)) fuzz::Fail("WritePalFile failed");
  std::string again_description;
  PalColours again{};
  if (!ReadPalFile("G.TNP", again_description, again)) fuzz::Fail("a written file did not read");
  if (again_description != description || again != colours)
    fuzz::Fail("a written palette reads back otherwise");
  return 0;
}
