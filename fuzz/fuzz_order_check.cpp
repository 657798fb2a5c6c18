// The start-up check on an order file of any bytes beside three good
// palette files: the palette files stay as they were, no other file
// appears, the order file ends up naming 1 to 50 existing files, and a
// second check finds nothing to report.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "core/builtin_pals.h"
#include "core/check_record.h"
#include "core/config_check.h"
#include "core/list_fields.h"
#include "core/palette_file.h"
#include "fuzz_support.h"
#include "platform/dos_files.h"

namespace {

const std::map<std::string, std::string>& PaletteFiles() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> made;
    for (int i = 0; i < 3; ++i) {
      const BuiltInPal& pal = kBuiltInPals[static_cast<std::size_t>(i)];
      made[std::string(pal.file)] = PalFileBytes(pal.description, pal.colours);
    }
    return made;
  }();
  return files;
}

std::vector<std::string> OrderFileNames() {
  std::vector<std::string> names;
  FileResult<ListFieldReader> reader = ListFieldReader::Open(kOrderFileName);
  if (!reader) fuzz::Fail("the order file is gone");
  while (!reader->AtEnd()) names.push_back(reader->ReadText());
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Environment& env = fuzz::Environment::Get();
  for (const auto& [name, bytes] : PaletteFiles()) env.WriteFile(name, bytes);
  const std::string order_name(kOrderFileName);
  env.WriteFile(order_name, fuzz::AsText(data, size));

  CheckRecord first(CheckRecord::Writes::kDone);
  CheckConfigFiles(first);
  std::map<std::string, std::string> files = env.Files();
  const std::string order = files[order_name];
  files.erase(order_name);
  if (files != PaletteFiles()) fuzz::Fail("a palette file changed or another file appeared");
  const std::vector<std::string> names = OrderFileNames();
  if (names.empty() || names.size() > static_cast<std::size_t>(kMaxOrderNames))
    fuzz::Fail("the order file names " + std::to_string(names.size()) + " files");
  for (const std::string& name : names) {
    const std::vector<std::string> found = plat::ListFiles(name);
    if (found.empty() || found.front() != plat::DosUpper(name))
      fuzz::Fail("the order file names " + name + ", which is not a file");
  }

  CheckRecord second(CheckRecord::Writes::kDone);
  CheckConfigFiles(second);
  if (!second.boxes().empty()) fuzz::Fail("a second check still reports");
  if (env.ReadFile(order_name) != order) fuzz::Fail("a second check changed the order file");
  return 0;
}
