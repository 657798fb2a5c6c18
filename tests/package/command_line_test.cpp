// The real binary's command line: --help and --version answer on standard
// output with status 0; a usage error is reported on standard error with
// status 2, without opening a window; with no display the window fails at
// once.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "package/run_palmaker.h"
#include "support/temp_dir.h"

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

// With no display the program ends at once, in one line, having written
// nothing; SDL's offscreen driver is no way out unless asked for by name.
TEST(CommandLine, WithoutADisplayItEndsAtOnceWithOneLineAndWritesNothing) {
  const std::vector<std::vector<std::string>> environments = {
      {},                   // DISPLAY unset
      {"DISPLAY=:1999"},    // naming no server
      {"SDL_VIDEODRIVER="}  // set, but naming no driver
  };
  for (const auto& env : environments) {
    SCOPED_TRACE(env.empty() ? "no DISPLAY" : env.front());
    testing_support::TempDir dir;
    const auto start = std::chrono::steady_clock::now();
    // In sanitizer builds the D-Bus library that SDL's X11 probe loads
    // leaves an allocation at exit; our own leaks are the unit tests' part.
    std::vector<std::string> run_env = env;
    run_env.push_back("ASAN_OPTIONS=detect_leaks=0");
    const Outcome outcome = RunPalmaker({}, dir.path(), run_env);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(
        std::regex_match(outcome.err, std::regex("palmaker: cannot open a window: [^\n]+\n")))
        << outcome.err;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{});
  }
}

}  // namespace
