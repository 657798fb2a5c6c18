// The real binary's command line: --help and --version answer on standard
// output with status 0; a usage error is reported on standard error with
// status 2, without opening a window.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "package/run_palmaker.h"

namespace {

using testing_support::Outcome;
using testing_support::RunPalmaker;

TEST(CommandLine, HelpPrintsTheUsageOnStandardOutput) {
  const Outcome help = RunPalmaker({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Edits the palette files (*.tnp)", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("Usage: palmaker"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");
}

TEST(CommandLine, VersionPrintsTheProgramAndItsVersion) {
  const Outcome version = RunPalmaker({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("palmaker [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version.out;
  EXPECT_EQ(version.err, "");
}

TEST(CommandLine, UsageErrorsAreReportedOnStandardErrorWithStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {"--HELP"}, {"--versio"}, {""}, {"palettes"}, {"--", "--help"},
  };
  for (const auto& args : cases) {
    std::string shown;
    for (const std::string& arg : args) shown += "[" + arg + "]";
    SCOPED_TRACE(shown);
    const Outcome outcome = RunPalmaker(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("palmaker: ", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find("palmaker --help"), std::string::npos) << outcome.err;
  }
}

}  // namespace
