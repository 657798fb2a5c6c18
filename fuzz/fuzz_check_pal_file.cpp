// CheckPalFile on a file of any bytes: it changes nothing; the start-up
// check's step then gives at most 14 boxes, never an error box; the file is
// left as it was or rewritten in the 14-line layout, and no other file
// appears. A second check finds nothing more to repair.
#include <cstddef>
#include <cstdint>

#include "../tests/reliability/file_layout.h"
#include "core/check_record.h"
#include "core/config_check.h"
#include "core/palette_file.h"
#include "fuzz_support.h"

namespace {

CheckRecord CheckOnce() {
  CheckRecord record(CheckRecord::Writes::kDone);
  CheckOnePalFile("F.TNP", record);
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::AsText(data, size);
  fuzz::Environment& env = fuzz::Environment::Get();
  env.WriteFile("F.TNP", bytes);

  const PalFileCheck check = CheckPalFile("F.TNP");
  if (env.ReadFile("F.TNP") != bytes) fuzz::Fail("CheckPalFile changed the file");
  if (check.rewrite.has_value() != !check.findings.empty())
    fuzz::Fail("a rewrite without a finding, or the reverse");

  const CheckRecord record = CheckOnce();
  if (record.boxes().size() > 14) fuzz::Fail("more than 14 boxes");
  for (const std::string& text : record.texts())
    if (text.rfind("Error Opening File.", 0) == 0) fuzz::Fail("an error box without a fault");
  const auto files = env.Files();
  if (files.size() != 1 || !files.count("F.TNP")) fuzz::Fail("a file appeared beside F.TNP");
  const std::string after = files.at("F.TNP");
  if (after != bytes && !reliability::IsPalFileLayout(after))
    fuzz::Fail("a rewrite is not in the 14-line layout");
  if ((after != bytes) != !record.boxes().empty())
    fuzz::Fail("a rewrite without a box, or the reverse");

  const CheckRecord again = CheckOnce();
  if (!again.boxes().empty() || env.ReadFile("F.TNP") != after)
    fuzz::Fail("a checked file needs repairs again");
  return 0;
}
