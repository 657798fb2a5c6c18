// The verbs' usage errors end with status 2 and a reason on standard error,
// and write nothing; help is on standard output with status 0.
#include <gtest/gtest.h>

#include "cli_run.h"
#include "core/palette_file.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

TEST(Usage, ErrorsEndWithStatusTwoAndWriteNothing) {
  testing_support::TempDir dir;
  const std::string pal = dir.File("pal0.tnp");
  dir.Write("pal0.tnp", PalFileBytes("Grey", DefaultGreyPalette()));
  const std::string out = dir.File("out");
  const std::vector<std::vector<std::string>> cases = {
      {"frobnicate"},
      {"export", pal},
      {"export", pal, "--format", "bmp", "-o", out},
      {"export", "--format", "gpl", "-o", out},
      {"export", pal, "--format", "gpl", "-o", out, "extra"},
      {"import", pal},
      {"import", "-o", out},
      {"import", pal, "-o", out, "--colour", "red"},
      {"render", pal, "-o", out},
      {"render", pal, "--view", "grey", "-o", out},
      {"render", pal, "--view", "black", "--scale", "0", "-o", out},
      {"render", pal, "--view", "black", "--scale", "9", "-o", out},
      {"render", pal, "--view", "black", "--scale", "two", "-o", out},
      {"render", pal, "--view", "editor", "--plain", "-o", out},
      {"plot", pal},
      {"plot", "-o", out + ".png"},
      {"plot", pal, "-o", out},
      {"plot", pal, "-o", out + ".bmp"},
      {"plot", pal, "-o", out + ".png", "--columns", "0"},
      {"plot", pal, "-o", out + ".png", "--min-delta-e", "-1"},
      {"preset"},
      {"preset", "viridis"},
      {"preset", "rainbow", "-o", out},
      {"preset", "--list", "viridis"},
      {"preset", "--list", "-o", out},
  };
  for (const auto& args : cases) {
    std::string line;
    for (const std::string& arg : args) line += arg + " ";
    SCOPED_TRACE(line);
    const CliOutcome outcome = RunCli(args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("palmaker: "), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"pal0.tnp"});
}

TEST(Usage, EachVerbExplainsItselfAndTheProgramListsThem) {
  const CliOutcome all = RunCli({"--help"});
  EXPECT_EQ(all.status, 0);
  for (const char* verb : {"export", "import", "render", "preset", "plot"}) {
    SCOPED_TRACE(verb);
    EXPECT_NE(all.out.find(verb), std::string::npos);
    const CliOutcome one = RunCli({verb, "--help"});
    EXPECT_EQ(one.status, 0);
    EXPECT_NE(one.out.find(std::string("Usage: palmaker ") + verb), std::string::npos) << one.out;
  }
}

TEST(Usage, AFailureIsStatusOneNamingTheFile) {
  testing_support::TempDir dir;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"export", dir.File("none.tnp"), "--format", "hex"},
        {"render", dir.File("none.tnp"), "--view", "black", "-o", dir.File("x.png")},
        {"import", dir.File("none.gpl"), "-o", dir.File("x.tnp")}}) {
    SCOPED_TRACE(args[0]);
    const CliOutcome outcome = RunCli(args);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(args[1]), std::string::npos) << outcome.err;
  }
  EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
}  // namespace cli_test
