// report --json is written without a JSON document: its text must be what
// nlohmann's dump(2) makes of the same values, for any palette.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "cli_run.h"
#include "core/palette_file.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

TEST(ReportJson, IsTheTextNlohmannWritesForTheSameValues) {
  testing_support::TempDir dir;
  std::mt19937 random(31);
  std::uniform_int_distribution<int> level(0, 63);
  std::vector<std::string> args = {"report", "--json"};
  for (int file = 0; file < 60; ++file) {
    PalColours colours{};
    for (ColourValue& c : colours)
      c = plat::MakeColour(level(random), level(random), level(random));
    if (file == 0) colours.fill(0);  // every difference 0, L* 0
    const std::string name = "r" + std::to_string(file) + ".tnp";
    dir.Write(name, PalFileBytes(file == 1 ? "Quote\" back\\slash" : "Random", colours));
    args.push_back(dir.File(name));
  }
  const CliOutcome out = RunCli(args);
  ASSERT_EQ(out.status, 0) << out.err;
  const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(out.out);
  EXPECT_EQ(parsed.size(), 60u);
  EXPECT_EQ(parsed.dump(2) + "\n", out.out);
}

}  // namespace
}  // namespace cli_test
