// The verbs' directory work: a named file costs no listing where one of its
// usual spellings is an entry, and a report over many files lists each
// directory at most once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli_run.h"
#include "core/builtin_pals.h"
#include "core/palette_file.h"
#include "platform/dos_files.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

using testing_support::TempDir;

std::string PalBytes() {
  const BuiltInPal& pal = kBuiltInPals[2];
  return PalFileBytes(pal.description, pal.colours);
}

TEST(DirectoryReadings, ReportOfManyFilesListsTheirDirectoryAtMostOnce) {
  TempDir dir;
  std::vector<std::string> args = {"report", "--json"};
  for (int i = 0; i < 40; ++i) {
    const std::string name = "p" + std::to_string(i) + (i % 2 ? ".tnp" : ".TNP");
    dir.Write(name, PalBytes());
    args.push_back(dir.File(i % 3 ? name : "P" + std::to_string(i) + ".Tnp"));
  }
  const std::uint64_t before = plat::DirectoryReadings();
  const CliOutcome out = RunCli(args);
  ASSERT_EQ(out.status, 0) << out.err;
  EXPECT_LE(plat::DirectoryReadings() - before, 2u);  // the current directory and dir
  EXPECT_NE(out.out.find("/P39.TNP\""), std::string::npos);
}

TEST(DirectoryReadings, ExportOfAFileSpeltAsUsualListsNothing) {
  TempDir dir;
  dir.Write("lower.tnp", PalBytes());
  dir.Write("UPPER.TNP", PalBytes());
  for (const char* name : {"lower.tnp", "LOWER.TNP", "upper.tnp", "UPPER.TNP"}) {
    SCOPED_TRACE(name);
    const std::uint64_t before = plat::DirectoryReadings();
    const CliOutcome out = RunCli({"export", dir.File(name), "--format", "hex"});
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_EQ(plat::DirectoryReadings(), before);
  }
}

}  // namespace
}  // namespace cli_test
