// What the command line prints is UTF-8 a terminal shows as the window
// does: descriptions from code page 437, other programs' lines with their
// control bytes escaped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli_run.h"
#include "core/palette_file.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

using testing_support::TempDir;

// A DOS-era description: e-acute (82), a heart (03, shown as the IBM PC's
// symbol) and a box corner (C9).
constexpr const char* kDosDescription = "Caf\x82_\x03_\xC9";
constexpr const char* kShown = "Caf\xC3\xA9 \xE2\x99\xA5 \xE2\x95\x94";

TEST(PrintedText, ReportShowsCodePage437DescriptionsInUtf8) {
  TempDir dir;
  dir.Write("cafe.tnp", PalFileBytes(kDosDescription, DefaultGreyPalette()));
  const CliOutcome text = RunCli({"report", dir.File("cafe.tnp")});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(text.out.starts_with(dir.File("CAFE.TNP") + "  " + kShown + "\n")) << text.out;

  const CliOutcome json = RunCli({"report", "--json", dir.File("cafe.tnp")});
  EXPECT_EQ(json.status, 0) << json.err;
  const nlohmann::json parsed = nlohmann::json::parse(json.out, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded()) << json.out;
  EXPECT_EQ(parsed.at(0).at("description"), kShown);
}

TEST(PrintedText, ReportJsonOfAPathThatIsNotUtf8StillPrints) {
  TempDir dir;
  const std::string latin1 = "caf\xE9";  // a directory named in Latin-1
  ASSERT_EQ(RunCli({"preset", "grey", "-o", dir.File("grey.tnp")}).status, 0);
  ASSERT_EQ(std::rename(dir.path().c_str(), (dir.path() + latin1).c_str()), 0);
  const CliOutcome json = RunCli({"report", "--json", dir.path() + latin1 + "/grey.tnp"});
  ASSERT_EQ(std::rename((dir.path() + latin1).c_str(), dir.path().c_str()), 0);
  EXPECT_EQ(json.status, 0) << json.err;
  const nlohmann::json parsed = nlohmann::json::parse(json.out, nullptr, false);
  ASSERT_FALSE(parsed.is_discarded()) << json.out;
  EXPECT_EQ(parsed.at(0).at("file"), dir.path() + "caf\xEF\xBF\xBD/GREY.TNP");
}

TEST(PrintedText, CheckShowsAnOrderFileNameInUtf8) {
  TempDir dir;
  dir.Write("pal0.tnp", PalFileBytes("Grey", DefaultGreyPalette()));
  dir.Write("tarnelpl.ord", "PAL0.TNP\r\nCAF\x90.TNP\r\n");  // 90: E-acute
  const CliOutcome outcome = RunCli({"check", dir.path()});
  EXPECT_NE(outcome.out.find("tarnelpl.ord: File: CAF\xC3\x89.TNP does not exist."),
            std::string::npos)
      << outcome.out;
}

TEST(PrintedText, AColourFileLineIsQuotedWithItsControlBytesEscaped) {
  TempDir dir;
  dir.Write("in.gpl", std::string("GIMP Palette\n1 2\0 3 \x1B[2J\n", 25));
  const CliOutcome outcome = RunCli({"import", dir.File("in.gpl"), "-o", dir.File("x.tnp")});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("line 2: not three values 0 to 255: 1 2\\x00 3 \\x1B[2J\n"),
            std::string::npos)
      << outcome.err;
}

}  // namespace
}  // namespace cli_test
