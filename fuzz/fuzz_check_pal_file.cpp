// CheckPalFile on a file of any bytes: at most 14 boxes, never an error
// box; the file is left as it was or rewritten in the 14-line layout, and
// no other file appears. A second check finds nothing more to repair.
#include <cstddef>
#include <cstdint>

#include "../tests/reliability/file_layout.h"
#include "core/palette_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::AsText(data, size);
  fuzz::Environment& env = fuzz::Environment::Get();
  env.Reset();
  env.WriteFile("F.TNP", bytes);

  CheckPalFile("F.TNP");
  if (env.boxes() > 14) fuzz::Fail("more than 14 boxes");
  if (env.BoxesStartingWith("Error Opening File.") != 0) fuzz::Fail("an error box without a fault");
  const auto files = env.Files();
  if (files.size() != 1 || !files.count("F.TNP")) fuzz::Fail("a file appeared beside F.TNP");
  const std::string after = files.at("F.TNP");
  if (after != bytes && !reliability::IsPalFileLayout(after))
    fuzz::Fail("a rewrite is not in the 14-line layout");
  if ((after != bytes) != (env.boxes() > 0)) fuzz::Fail("a rewrite without a box, or the reverse");

  env.Reset();
  CheckPalFile("F.TNP");
  if (env.boxes() != 0 || env.ReadFile("F.TNP") != after)
    fuzz::Fail("a checked file needs repairs again");
  return 0;
}
