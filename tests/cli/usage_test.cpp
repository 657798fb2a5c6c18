// The verbs' usage errors end with status 2 and a reason on standard error,
// and write nothing; help is on standard output with status 0.
#include <gtest/gtest.h>

#include "cli_run.h"
#include "core/palette_file.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

// Feeds the command line wrong, refused and failing argument lists, mostly from tables, and
// compares the exit status, both output streams and the names left in a temporary directory.
// Status 2 stands for arguments that are refused, 1 for a run that fails on its input file, and 0
// for success. That nothing was written is shown by listing the directory, so output paths in the
// tables must lie inside it to be noticed.
TEST(Usage, ErrorsEndWithStatusTwoAndWriteNothing) {
  testing_support::TempDir dir;
  const std::string pal = dir.File("pal0.tnp");
  dir.Write("pal0.tnp", PalFileBytes("Grey", DefaultGreyPalette()));
  // A name without an extension, which render accepts, so the render rows below fail for their
  // other fault. plot is expected to refuse the bare name itself, which is why its other rows
  // append .png or .bmp.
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
    // The reason must stay off standard output, where a caller may be collecting the result.
    EXPECT_EQ(outcome.out, "");
  }
  // Checked once after the whole table: a stray file from any row shows up here, but the trace no
  // longer tells which row wrote it.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"pal0.tnp"});
}

// The first line of a usage error names what was not understood.
TEST(Usage, ErrorsNameTheWordNotUnderstoodAndSuggestAClosestOne) {
  testing_support::TempDir dir;
  const std::string pal = dir.File("pal0.tnp");
  dir.Write("pal0.tnp", PalFileBytes("Grey", DefaultGreyPalette()));
  // The near misses cover a dropped letter (rendr), swapped letters (exprot, --scael), a missing
  // last letter (--versio) and a difference of case (--HELP). Words close to nothing, such as
  // frobnicate, expect no suggestion. The --view rows also lack -o, yet the first line has to be
  // about the bad value.
  const struct {
    std::vector<std::string> args;
    std::string first_line;
  } cases[] = {
      {{"frobnicate"}, "palmaker: unknown command 'frobnicate'"},
      {{"rendr", pal}, "palmaker: unknown command 'rendr'; did you mean 'render'?"},
      {{"exprot", pal}, "palmaker: unknown command 'exprot'; did you mean 'export'?"},
      {{"--bogus"}, "palmaker: unknown option '--bogus'"},
      {{"--versio"}, "palmaker: unknown option '--versio'; did you mean '--version'?"},
      {{"--HELP"}, "palmaker: unknown option '--HELP'; did you mean '--help'?"},
      {{"render", pal, "--view", "black", "--scael", "2"},
       "palmaker: unknown option '--scael' for render; did you mean '--scale'?"},
      {{"export", pal, "--format", "hex", "--bogus"},
       "palmaker: unknown option '--bogus' for export"},
      {{"export", pal, "--format", "hex", "extra"},
       "palmaker: unexpected argument 'extra' for export"},
      {{"render", pal, "--view", "0"},
       "palmaker: --view: '0' is not one of black, white or editor"},
      {{"render", pal, "--view", "2"},
       "palmaker: --view: '2' is not one of black, white or editor"},
      {{"render", pal, "--view", "grey"},
       "palmaker: --view: 'grey' is not one of black, white or editor"},
      {{"export", pal, "--format", "bmp"},
       "palmaker: --format: 'bmp' is not one of gpl, pal, act, hex or png"},
  };
  for (const auto& [args, first_line] : cases) {
    SCOPED_TRACE(args.front() + " " + args.back());
    const CliOutcome outcome = RunCli(args);
    EXPECT_EQ(outcome.status, 2);
    // The whole first line is compared, so an unwanted "did you mean" fails as surely as a missing
    // one. Without a newline, find gives npos and substr takes the entire text.
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), first_line);
  }
}

// An output whose extension names another format than the one written, the
// palette and order files' included, is a usage error that writes nothing; a name without one, or
// of the same format in any case, is written.
TEST(Usage, OutputsWhoseExtensionNamesAnotherFormatAreRefused) {
  // The same extension can pass or fail depending on the format: .pal is refused for gpl but
  // written for pal, and .txt is refused for png but written for hex. OUT.PNG and TARNELPL.ORD
  // show that case does not matter on either side.
  const struct {
    std::vector<std::string> args;  // then -o and the name
    std::string name;
    int status;
  } cases[] = {
      {{"render", "--view", "black"}, "out.jpg", 2},
      {{"render", "--view", "black"}, "out.tnp", 2},
      {{"render", "--view", "black"}, "OUT.PNG", 0},
      {{"render", "--view", "black"}, "picture", 0},
      {{"export", "--format", "gpl"}, "colours.pal", 2},
      {{"export", "--format", "hex"}, "colours.png", 2},
      {{"export", "--format", "png"}, "swatches.txt", 2},
      {{"export", "--format", "gpl"}, "pal0.tnp", 2},
      {{"export", "--format", "hex"}, "TARNELPL.ORD", 2},
      {{"export", "--format", "hex"}, "colours.txt", 0},
      {{"export", "--format", "pal"}, "colours.PAL", 0},
  };
  for (const auto& [args, name, status] : cases) {
    SCOPED_TRACE(args.front() + " " + args.back() + " -o " + name);
    // A fresh directory for each row keeps an output written by one row out of the next row's
    // listing.
    testing_support::TempDir dir;
    dir.Write("pal0.tnp", PalFileBytes("Grey", DefaultGreyPalette()));
    // The palette goes in right after the verb: {"export", "--format", "hex"} with colours.txt
    // becomes export pal0.tnp --format hex -o colours.txt, both files with their directory. A row
    // therefore needs exactly three words in args, since indexes 0 to 2 are read and anything
    // further would be dropped.
    std::vector<std::string> command = {args[0], dir.File("pal0.tnp"), args[1], args[2],
                                        "-o",    dir.File(name)};
    const CliOutcome outcome = RunCli(command);
    EXPECT_EQ(outcome.status, status) << outcome.err;
    if (status == 2) {
      // rfind with position 0 can match only at the start, so the message has to begin with the
      // program's name and the full output path.
      EXPECT_EQ(outcome.err.rfind("palmaker: " + dir.File(name) + ": ", 0), 0u) << outcome.err;
      EXPECT_EQ(dir.Names(), std::vector<std::string>{"pal0.tnp"});
      // One row names pal0.tnp, the input itself, as the output; the listing alone would not
      // reveal that it had been overwritten.
      EXPECT_EQ(dir.Read("pal0.tnp"), PalFileBytes("Grey", DefaultGreyPalette()));
    } else {
      // The input and one new file; the contents of the new file are not examined here.
      EXPECT_EQ(dir.Names().size(), 2u);
    }
  }
}

TEST(Usage, EachVerbExplainsItselfInEightyColumnsAndTheProgramListsThem) {
  const CliOutcome all = RunCli({"--help"});
  EXPECT_EQ(all.status, 0);
  // Measures the bytes between newlines, the newline itself left out: a line of 80 passes and one
  // of 81 fails. Text after the last newline is not measured.
  const auto expect_narrow = [](const std::string& help) {
    std::size_t start = 0;
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
      EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
  };
  expect_narrow(all.out);
  for (const char* verb : {"export", "import", "render", "preset", "report", "check", "plot"}) {
    SCOPED_TRACE(verb);
    EXPECT_NE(all.out.find(verb), std::string::npos);
    const CliOutcome one = RunCli({verb, "--help"});
    EXPECT_EQ(one.status, 0);
    EXPECT_NE(one.out.find(std::string("Usage: palmaker ") + verb), std::string::npos) << one.out;
    expect_narrow(one.out);
  }
}

TEST(Usage, AFailureIsStatusOneNamingTheFile) {
  testing_support::TempDir dir;
  // The options are valid and the input is the one thing absent, which is what separates status 1
  // from 2. The input path must stay at index 1, because the check below looks for args[1] in the
  // message.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"export", dir.File("none.tnp"), "--format", "hex"},
        {"render", dir.File("none.tnp"), "--view", "black", "-o", dir.File("x.png")},
        {"import", dir.File("none.gpl"), "-o", dir.File("x.tnp")}}) {
    SCOPED_TRACE(args[0]);
    const CliOutcome outcome = RunCli(args);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(args[1]), std::string::npos) << outcome.err;
  }
  // The directory began empty, so this also shows that no x.png or x.tnp was left behind by a run
  // that failed.
  EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
}  // namespace cli_test
