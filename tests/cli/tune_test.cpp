// tune: status 0 writes a palette that report then finds meeting the aim,
// FILE itself by default; status 1 prints the best reached and writes
// nothing; status 2 for usage; an existing OUT is kept without --force.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "core/palette_file.h"
#include "platform/colour.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

using testing_support::TempDir;

// Runs the tune verb through RunCli on a palette of identical greys, then judges the run by its
// exit status, its printed text and the bytes left in the temporary directory. Neighbouring
// colours start with no difference at all, so the starting palette falls short of any positive
// aim. Where an aim is met, a second run, of report with --min-delta-e, measures the written file
// independently of what tune printed. Where nothing may be written, the file is compared with the
// bytes PalFileBytes gave at the start.
PalColours OneGrey() {
  PalColours c{};
  c.fill(plat::MakeColour(32, 32, 32));
  return c;
}

TEST(Tune, MeetingTheAimWritesAPaletteReportFindsMeetingIt) {
  TempDir dir;
  dir.Write("flat.tnp", PalFileBytes("Flat_grey", OneGrey()));
  // No aim is passed, so tune's default applies. The report further down demands 5, which ties
  // this test to a default that reaches at least that.
  const CliOutcome out = RunCli({"tune", dir.File("flat.tnp"), "-o", dir.File("tuned.tnp")});
  ASSERT_EQ(out.status, 0) << out.err;
  EXPECT_NE(out.out.find("Aim met: wrote"), std::string::npos) << out.out;
  // Identical greys are 0.00 apart and every pair ties, so the pair expected here is the first,
  // 1-2.
  EXPECT_NE(out.out.find("greyscale         0.00  1-2"), std::string::npos) << out.out;
  EXPECT_EQ(dir.Read("flat.tnp"), PalFileBytes("Flat_grey", OneGrey())) << "FILE kept";
  const CliOutcome report = RunCli({"report", "--min-delta-e", "5", dir.File("tuned.tnp")});
  EXPECT_EQ(report.status, 0) << report.err;
  // The file holds Flat_grey with an underscore; report prints it with a space.
  EXPECT_NE(report.out.find("Flat grey"), std::string::npos) << "the description is kept";
  EXPECT_NE(report.out.find("lightness rises at every step: yes"), std::string::npos);

  // Without -o the file itself is replaced.
  ASSERT_EQ(RunCli({"tune", dir.File("flat.tnp"), "--min-delta-e", "3"}).status, 0);
  EXPECT_EQ(RunCli({"report", "--min-delta-e", "3", dir.File("flat.tnp")}).status, 0);
}

TEST(Tune, AnAimThatCannotBeMetWritesNothingAndSaysWhy) {
  TempDir dir;
  dir.Write("flat.tnp", PalFileBytes("Flat_grey", OneGrey()));
  // 6 lies above the 5.3 that the message below gives as the ceiling for greyscale steps, while
  // the aims of 3 and 5 used elsewhere lie under it.
  const CliOutcome out = RunCli({"tune", dir.File("flat.tnp"), "--min-delta-e", "6"});
  EXPECT_EQ(out.status, 1);
  EXPECT_NE(out.out.find("Aim not met: the best reached has a smallest step of"), std::string::npos)
      << out.out;
  EXPECT_NE(out.out.find("greyscale steps from black to white allow at most 5.3"),
            std::string::npos);
  EXPECT_NE(out.err.find("flat.tnp: aim 6.00 not met; nothing written"), std::string::npos);
  // Without -o the input is also the destination, so a failed run could damage it; hence the
  // comparison of its bytes.
  EXPECT_EQ(dir.Read("flat.tnp"), PalFileBytes("Flat_grey", OneGrey()));
}

TEST(Tune, UsageErrorsAndAnExistingOutput) {
  TempDir dir;
  dir.Write("flat.tnp", PalFileBytes("Flat_grey", OneGrey()));
  dir.Write("other.tnp", PalFileBytes("Other", OneGrey()));
  // The first entry spells out its type because the loop deduces the list's element type from it;
  // bare nested braces give nothing to deduce from.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"tune"},
        {"tune", dir.File("flat.tnp"), "--lightness", "falls"},
        {"tune", dir.File("flat.tnp"), "--min-delta-e", "-1"},
        {"tune", dir.File("flat.tnp"), "--min-delta-e", "many"}})
    EXPECT_EQ(RunCli(args).status, 2) << args.back();
  const CliOutcome kept = RunCli({"tune", dir.File("flat.tnp"), "-o", dir.File("other.tnp")});
  // An occupied output is a failure with status 1, not a usage error with status 2: the arguments
  // themselves are well formed.
  EXPECT_EQ(kept.status, 1);
  EXPECT_NE(kept.err.find("already exists; --force replaces it"), std::string::npos);
  EXPECT_EQ(dir.Read("other.tnp"), PalFileBytes("Other", OneGrey()));
  EXPECT_EQ(RunCli({"tune", dir.File("flat.tnp"), "-o", dir.File("other.tnp"), "--force"}).status,
            0);
  EXPECT_EQ(RunCli({"tune", dir.File("missing.tnp")}).status, 1);
}

TEST(Tune, AnOutputNamingFileItselfAnotherWayReplacesItWithoutForce) {
  TempDir dir;
  for (const std::string& out : {dir.File("FLAT.TNP"), dir.path() + "/./Flat.tnp"}) {
    // Written anew in each round, so the second spelling also starts from the flat palette and not
    // from the first round's result.
    dir.Write("flat.tnp", PalFileBytes("Flat_grey", OneGrey()));
    const CliOutcome tuned = RunCli({"tune", dir.File("flat.tnp"), "-o", out});
    EXPECT_EQ(tuned.status, 0) << out << ": " << tuned.err;
    EXPECT_EQ(RunCli({"report", "--min-delta-e", "5", dir.File("flat.tnp")}).status, 0) << out;
    // The lower-case name has to survive: a second entry such as FLAT.TNP would mean the output
    // was taken for another file.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"flat.tnp"}) << out;
  }
}

}  // namespace
}  // namespace cli_test
