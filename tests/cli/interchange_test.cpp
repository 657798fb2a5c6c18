// export and import: every format of every built-in palette read back to the
// same file, and the inputs import takes or refuses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli_run.h"
#include "core/builtin_pals.h"
#include "core/palette_file.h"
#include "platform/colour.h"
#include "platform/frame.h"
#include "platform/temporary_name.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

using testing_support::TempDir;

// Each name serves both as the --format value and as the extension of the exported file.
const std::vector<std::string> kFormats = {"gpl", "pal", "act", "hex", "png"};

// The comparison is byte for byte, so every six-bit level must survive being widened to eight bits
// and narrowed again: level 1 is exported as 4, and 4 * 63 / 255 is 0.99, which rounds back to 1.
TEST(ExportImport, EveryFormatOfEveryBuiltInPaletteReadsBackToTheSameFile) {
  for (const BuiltInPal& pal : kBuiltInPals) {
    for (const std::string& format : kFormats) {
      SCOPED_TRACE(std::string(pal.file) + " as " + format);
      TempDir dir;
      const std::string original = PalFileBytes(pal.description, pal.colours);
      dir.Write(std::string(pal.file), original);
      const std::string exported = dir.File("out." + format);
      const CliOutcome out =
          RunCli({"export", dir.File(std::string(pal.file)), "--format", format, "-o", exported});
      ASSERT_EQ(out.status, 0) << out.err;
      // Only the GIMP palette carries the description; the others are given it.
      std::vector<std::string> import = {"import", exported, "-o", dir.File("back.tnp")};
      if (format != "gpl") {
        import.push_back("--description");
        import.push_back(ShownDescription(std::string(pal.description)));
      }
      const CliOutcome in = RunCli(import);
      ASSERT_EQ(in.status, 0) << in.err;
      EXPECT_EQ(dir.Read("back.tnp"), original);
    }
  }
}

TEST(Export, WritesTheFifteenColoursInTheHostsOrderInEachLayout) {
  TempDir dir;
  PalColours colours = DefaultGreyPalette();
  colours[0] = plat::MakeColour(63, 0, 1);  // colour 1: 255, 0, 4
  dir.Write("warm.tnp", PalFileBytes("Warm_Grey", colours));
  // The lambda returns a string, so it uses EXPECT_EQ: a failing ASSERT_EQ would need a function
  // that returns void.
  auto exported = [&](const std::string& format) {
    const CliOutcome out = RunCli({"export", dir.File("warm.tnp"), "--format", format});
    EXPECT_EQ(out.status, 0) << out.err;
    return out.out;
  };
  EXPECT_TRUE(exported("gpl").starts_with(
      "GIMP Palette\nName: Warm Grey\nColumns: 15\n  0   0   0\tblack\n255   0   4\t1\n"
      " 65  65  65\t2\n"));
  EXPECT_TRUE(exported("gpl").ends_with("243 243 243\t13\n255 255 255\twhite\n"));
  EXPECT_TRUE(exported("pal").starts_with("JASC-PAL\r\n0100\r\n15\r\n0 0 0\r\n255 0 4\r\n"));
  // 0x41 is 65, so this is the same colour 2 that the GIMP lines above give in decimal.
  EXPECT_TRUE(exported("hex").starts_with("#000000\n#FF0004\n#414141\n"));
  const std::string act = exported("act");
  // 256 entries of three bytes make 768, and four more bytes follow them.
  ASSERT_EQ(act.size(), 772u);
  // The length is passed because the literal holds zero bytes; without it the string would end at
  // the first one.
  EXPECT_EQ(act.substr(0, 6), std::string("\0\0\0\xFF\0\x04", 6));
  EXPECT_EQ(act.substr(42, 3), "\xFF\xFF\xFF");            // white, entry 14
  EXPECT_EQ(act.substr(45, 723), std::string(723, '\0'));  // the rest zero
  // The count comes high byte first, so 00 0F means 15 colours in use; FF FF says that no entry is
  // transparent.
  EXPECT_EQ(act.substr(768), std::string("\0\x0F\xFF\xFF", 4));
}

// A palette file with colours 1..13 given as six-bit levels (r, g, b).
std::string PalOf(const std::string& description, const std::vector<plat::ColourValue>& colours) {
  PalColours pal{};
  // at() throws if the list is shorter than the palette; entries beyond the palette's size are
  // ignored.
  for (std::size_t k = 0; k < pal.size(); ++k) pal[k] = colours.at(k);
  return PalFileBytes(description, pal);
}

// Narrows an eight-bit value to a six-bit level, 0 to 63, rounded to the nearest: 128 gives 31.6,
// so 32, and 255 gives 63.
int Level(int value8) {
  return static_cast<int>(std::lround(value8 * 63.0 / 255));
}

// Each input is built next to the colours expected from it, worked out here independently of
// import. The table then pairs them with options, status and message, and one loop runs every case
// in a directory of its own.
TEST(Import, TakesOrRefusesEachKindOfInput) {
  // The comma in the name must be dropped from the description, and the comment and the blank line
  // must not be taken for colours.
  std::string gimp_lf =
      "GIMP Palette\n"
      "Name: Sea, at dusk\n"
      "Columns: 4\n"
      "# made by hand\n"
      "\n";
  std::vector<plat::ColourValue> gimp_colours;
  for (int k = 1; k <= 13; ++k) {
    // Reds 4, 8 up to 52 narrow to levels 1 to 13, so the thirteen colours stay distinct and a
    // lost or swapped line would show.
    gimp_lf += std::to_string(4 * k) + " 0 255\tcolour " + std::to_string(k) + "\n";
    gimp_colours.push_back(plat::MakeColour(Level(4 * k), 0, 63));
  }
  std::string gimp_crlf;
  // The same text with CR LF line ends, which must give the same palette.
  for (char c : gimp_lf) gimp_crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

  std::string hex13;
  std::vector<plat::ColourValue> hex_colours;
  for (int k = 1; k <= 13; ++k) {
    char line[16];
    // Red is written in lower-case hex and the other two in upper case, so one line mixes both: k
    // = 1 gives "#0aF580".
    std::snprintf(line, sizeof line, "#%02x%02X%02X\n", 10 * k, 255 - 10 * k, 128);
    hex13 += line;
    hex_colours.push_back(plat::MakeColour(Level(10 * k), Level(255 - 10 * k), 32));
  }

  // Black first and white last frame this list, so the thirteen colours between them are expected
  // as they stand, with no sampling.
  std::string jasc15 = "JASC-PAL\r\n0100\r\n15\r\n0 0 0\r\n";
  std::vector<plat::ColourValue> between;
  for (int k = 1; k <= 13; ++k) {
    jasc15 += std::to_string(19 * k) + " " + std::to_string(19 * k) + " 0\r\n";
    between.push_back(plat::MakeColour(Level(19 * k), Level(19 * k), 0));
  }
  jasc15 += "255 255 255\r\n";

  // 15 colours from black that end in yellow, not white: sampled like any
  // other count, which skips entries 3 and 10.
  std::string jasc15_unframed = "JASC-PAL\r\n0100\r\n15\r\n";
  for (int k = 0; k < 15; ++k)
    jasc15_unframed += std::to_string(17 * k) + " " + std::to_string(17 * k) + " 0\r\n";
  std::vector<plat::ColourValue> unframed_samples;
  // Sample i, from 0 to 12, is entry 14 * i / 12 rounded to the nearest, halves upwards: i = 3
  // gives 3.5, so entry 4, and i = 9 gives 10.5, so entry 11.
  for (int k : {0, 1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14})
    unframed_samples.push_back(plat::MakeColour(Level(17 * k), Level(17 * k), 0));

  std::string act256;
  // Exactly 768 bytes with no count after them, so all 256 entries are in use.
  for (int k = 0; k < 256; ++k) act256 += {static_cast<char>(k), static_cast<char>(255 - k), 0};
  std::vector<plat::ColourValue> samples;
  // The same spacing over 256 entries, 255 * i / 12: i = 1 gives 21.25, so 21, and i = 2 gives
  // 42.5, so 43.
  for (int k : {0, 21, 43, 64, 85, 106, 128, 149, 170, 191, 213, 234, 255})
    samples.push_back(plat::MakeColour(Level(k), Level(255 - k), 0));

  // A gradient (one entry per pixel) and a strip of swatches in which two
  // neighbours are equal (one double-width run, still two entries).
  plat::Frame gradient{256, 3, {}};
  // Column x has the colour of entry x in act256, red x and green 255 - x, so the picture must
  // yield the same thirteen samples as the table.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 256; ++x) gradient.xrgb.push_back((x << 16) | ((255 - x) << 8));
  plat::Frame strip{15 * 6, 2, {}};
  std::vector<plat::ColourValue> strip_colours;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 15 * 6; ++x) {
      // Pixels 30 to 41 are therefore one run of twelve in a single colour, while the other
      // swatches are runs of six.
      const int swatch = x / 6 == 6 ? 5 : x / 6;  // swatch 6 repeats swatch 5
      // The last swatch would be 17 * 14 = 238, a light grey; 255 makes it white, so that the
      // strip counts as framed by black and white.
      const std::uint32_t v = swatch == 14 ? 255 : static_cast<std::uint32_t>(17 * swatch);
      strip.xrgb.push_back(v << 16 | v << 8 | v);
    }
  for (int k = 1; k <= 13; ++k) {
    // Colour 6 is expected to equal colour 5, 17 * 5 = 85 or level 21. Were the double run read as
    // one entry, the later colours would all move up by one.
    const int level = Level(17 * (k == 6 ? 5 : k));
    strip_colours.push_back(plat::MakeColour(level, level, level));
  }

  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> options;
    int status;
    std::string written;  // the palette file, "" when nothing may be written
    std::string message;  // in stdout when written, else in stderr
  };
  const std::string target = "new.tnp";
  // In the case cut to 20, the comma has to go before the cut: "A very long name cut" is exactly
  // 20 characters, whereas cutting first would have ended in "cu".
  const std::vector<Case> cases = {
      {"13 hex colours", hex13, {}, 0, PalOf("in", hex_colours), "its 13 colours"},
      {"15 from black to white", jasc15, {}, 0, PalOf("in", between), "between black and white"},
      {"15 not ending in white",
       jasc15_unframed,
       {},
       0,
       PalOf("in", unframed_samples),
       "13 samples of its 15"},
      {"256 entries", act256, {}, 0, PalOf("in", samples), "13 samples of its 256"},
      {"GIMP with comments and names, LF",
       gimp_lf,
       {},
       0,
       PalOf("Sea_at_dusk", gimp_colours),
       "GIMP palette"},
      {"GIMP, CR LF", gimp_crlf, {}, 0, PalOf("Sea_at_dusk", gimp_colours), "GIMP palette"},
      {"description given and cut to 20",
       hex13,
       {"--description", "A very long name, cut here"},
       0,
       PalOf("A_very_long_name_cut", hex_colours),
       "A_very_long_name_cut"},
      {"PNG gradient",
       *plat::PngBytes(gradient),
       {},
       0,
       PalOf("in", samples),
       "13 samples of its 256"},
      {"PNG strip with equal neighbours",
       *plat::PngBytes(strip),
       {},
       0,
       PalOf("in", strip_colours),
       "between black and white"},
      {"empty file", "", {}, 1, "", "holds no colours"},
      {"not a colour file", "hello\n", {}, 1, "", "not a colour file"},
      {"GIMP value above 255", "GIMP Palette\n1 2 256\n", {}, 1, "", "line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // The input has no extension, so its format can only be told from its content. Its base name
    // "in" is the description expected wherever neither an option nor the file gives one.
    dir.Write("in", c.input);
    std::vector<std::string> args = {"import", dir.File("in"), "-o", dir.File(target)};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliOutcome outcome = RunCli(args);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    // An empty expected file marks a refusal: no target may appear, and the message must name the
    // input file as well as the reason.
    if (c.written.empty()) {
      EXPECT_FALSE(dir.Exists(target));
      EXPECT_NE(outcome.err.find(dir.File("in")), std::string::npos) << outcome.err;
      EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    } else {
      EXPECT_EQ(dir.Read(target), c.written);
      EXPECT_NE(outcome.out.find(c.message), std::string::npos) << outcome.out;
    }
  }
}

// A complete palette whose lines end with LF alone reads under the host's
// rules as one long description: report and export refuse it, naming the
// line ends and the repair, not a file that ends early.
TEST(ReportAndExport, NameLfLineEndsAndTheirRepairForAFileOfLfLineEnds) {
  TempDir dir;
  const std::string crlf = PalFileBytes("Unix", DefaultGreyPalette());
  std::string lf;
  // Dropping the CRs from a valid file gives a copy that differs in nothing but its line ends.
  for (char c : crlf)
    if (c != '\r') lf += c;
  dir.Write("unix.tnp", lf);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"report", dir.File("unix.tnp")},
        std::vector<std::string>{"export", dir.File("unix.tnp"), "--format", "hex"}}) {
    SCOPED_TRACE(args[0]);
    const CliOutcome outcome = RunCli(args);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("unix.tnp: its lines end with LF alone"), std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("the start-up repairs it"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find("ends before colour 13"), std::string::npos) << outcome.err;
  }
  // A file that ends early with CR LF is still named as one.
  dir.Write("short.tnp", "Short\r\n 1 \r\n");
  const CliOutcome short_file = RunCli({"report", dir.File("short.tnp")});
  EXPECT_NE(short_file.err.find("the file ends before colour 13"), std::string::npos)
      << short_file.err;
}

// The temporary a killed write left ("export -o false-colour.gpl" killed
// before its rename) is removed by the next verb that writes there.
TEST(ExportImport, AVerbRemovesTheTemporariesOfKilledWritesWhereItWrites) {
  TempDir dir;
  // A child that exits at once supplies a process id that belonged to a real process which is no
  // longer running, as after a killed write.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  // The child must be reaped before its id is used, because an ended child that nobody waited for
  // still counts as an existing process.
  waitpid(ended, nullptr, 0);
  const std::string stale = plat::TemporaryName("false-colour.gpl", ended, 1);
  dir.Write("pal1.tnp", PalFileBytes("Std_False_Colour", kBuiltInPals[1].colours));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"export", dir.File("pal1.tnp"), "--format", "gpl", "-o",
                                 dir.File("false-colour.gpl")},
        std::vector<std::string>{"import", dir.File("false-colour.gpl"), "-o",
                                 dir.File("copy.tnp")}}) {
    SCOPED_TRACE(args[0]);
    // Written anew for each verb, since the run before has removed it. The order of the verbs
    // matters too: import reads the false-colour.gpl that export has just made.
    dir.Write(stale, "partial");
    const CliOutcome outcome = RunCli(args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_FALSE(dir.Exists(stale));
  }
}

TEST(Import, RefusesANameDosCannotUseAndWritesNothing) {
  // Each name breaks a different rule: a base of more than eight characters, a space, an extension
  // other than .tnp, and a second dot.
  for (const char* name : {"too-long-name.tnp", "two words.tnp", "palette.txt", "pal.tnp.bak"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    dir.Write("in.hex", "#000000\n#FFFFFF\n");
    const CliOutcome outcome = RunCli({"import", dir.File("in.hex"), "-o", dir.File(name)});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("not a palette file name DOS can use"), std::string::npos);
    // The input must be the only entry left, so neither the refused name nor a shortened form of
    // it may have been created.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"in.hex"});
  }
}

TEST(Import, ReplacesAnExistingFileOnlyWithForce) {
  TempDir dir;
  // Two colours are enough for import, and as both are white, all thirteen samples are white
  // whichever entries they take.
  dir.Write("in.hex", "#FFFFFF\n#FFFFFF\n");
  dir.Write("PAL3.TNP", "old");
  // The target is spelt in lower case while the existing entry is in capitals, so the refusal also
  // shows that the two count as one file.
  const std::vector<std::string> args = {"import", dir.File("in.hex"), "-o", dir.File("pal3.tnp")};
  const CliOutcome refused = RunCli(args);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("already exists; --force replaces it"), std::string::npos);
  EXPECT_EQ(dir.Read("PAL3.TNP"), "old");

  std::vector<std::string> forced = args;
  forced.push_back("--force");
  const CliOutcome replaced = RunCli(forced);
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  // The existing entry keeps its spelling, as the window program's writes
  // do, and the message names the file by it.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"PAL3.TNP", "in.hex"}));
  EXPECT_TRUE(replaced.out.starts_with("Wrote " + dir.File("PAL3.TNP") + " (")) << replaced.out;
  PalColours white{};
  white.fill(plat::MakeColour(63, 63, 63));
  EXPECT_EQ(dir.Read("PAL3.TNP"), PalFileBytes("in", white));
}

}  // namespace
}  // namespace cli_test

namespace cli_test {
namespace {

// GIMP names are UTF-8; a description keeps only what a description box
// accepts, its accented letters as plain ones.
TEST(ExportImport, GimpNamesAreUtf8AndComeBackAsTheDescriptionKept) {
  TempDir dir;
  // The bytes C3 A9 and C3 A8 are e-acute and e-grave in UTF-8; each must become one plain "e",
  // not two characters.
  dir.Write("in.gpl", "GIMP Palette\nName: Caf\xC3\xA9 cr\xC3\xA8me\n0 0 0\n255 255 255\n");
  ASSERT_EQ(RunCli({"import", dir.File("in.gpl"), "-o", dir.File("cafe.tnp")}).status, 0);
  EXPECT_TRUE(dir.Read("cafe.tnp").starts_with("Cafe_creme\r\n"));
  const CliOutcome out = RunCli({"export", dir.File("cafe.tnp"), "--format", "gpl"});
  // The underscore stored for the space is turned back into a space on export, but the accents are
  // not restored.
  EXPECT_TRUE(out.out.starts_with("GIMP Palette\nName: Cafe creme\n")) << out.out;
}

}  // namespace
}  // namespace cli_test

namespace cli_test {
namespace {

// Runs the command line with a terminal as its standard output; what it
// wrote there is returned in `shown`.
int RunOnTerminal(const std::vector<std::string>& args, std::string& shown) {
  // Puts one end of a pseudo-terminal in place of standard output while cli::Main runs, restores
  // the old descriptor, and then reads from the other end what was written. Returns Main's status,
  // or -1 if no terminal could be opened.
  int controller = -1;
  int terminal = -1;
  if (openpty(&controller, &terminal, nullptr, nullptr, nullptr) != 0) return -1;
  // Anything the test program has buffered must go out before the swap, or it would turn up on the
  // terminal and in the result.
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  dup2(terminal, STDOUT_FILENO);
  Argv argv(args);
  testing::internal::CaptureStderr();
  // Nothing reads the controller while this runs, so use this helper only with output small enough
  // for the terminal's buffer; a longer one would block here.
  const int status = cli::Main(argv.argc(), argv.argv(), [] { return -1; });
  testing::internal::GetCapturedStderr();
  // Text still buffered must reach the terminal before the old descriptor comes back, or it would
  // be missing from the result.
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  close(terminal);
  // Without this, the read that finds the terminal drained could wait for more; now it returns at
  // once and ends the loop.
  fcntl(controller, F_SETFL, O_NONBLOCK);
  char buffer[4096];
  for (ssize_t n; (n = read(controller, buffer, sizeof buffer)) > 0;) shown.append(buffer, n);
  close(controller);
  return status;
}

TEST(Export, RefusesAPictureOnATerminalButNotText) {
  TempDir dir;
  dir.Write("pal0.tnp", PalFileBytes("Grey", DefaultGreyPalette()));
  // One string serves all three calls, and each call appends to it, so it must still be empty
  // after both refusals.
  std::string shown;
  EXPECT_EQ(RunOnTerminal({"export", dir.File("pal0.tnp"), "--format", "png"}, shown), 1);
  EXPECT_EQ(shown, "");
  EXPECT_EQ(RunOnTerminal({"render", dir.File("pal0.tnp"), "--view", "black"}, shown), 1);
  EXPECT_EQ(shown, "");
  EXPECT_EQ(RunOnTerminal({"export", dir.File("pal0.tnp"), "--format", "hex"}, shown), 0);
  // Looked for rather than compared as a whole, because a terminal may change line ends on output,
  // turning LF into CR LF.
  EXPECT_NE(shown.find("#000000"), std::string::npos) << shown;
}

}  // namespace
}  // namespace cli_test
