// import's descriptions from real-world names: what a description box
// accepts, at most 20 characters, each change said on standard error, and
// a palette file that reads back as exactly what was meant.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cli/palette_io.h"
#include "cli_run.h"
#include "core/palette_file.h"
#include "platform/colour.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

using testing_support::TempDir;

// Thirteen colours from dark red to light blue, as GIMP lines.
std::string ColourLines() {
  std::string lines;
  // Red rises by 17 a step while blue falls by as much: k = 1 gives "17 0 238" and k = 13 gives
  // "221 0 34".
  for (int k = 1; k <= 13; ++k)
    lines += std::to_string(17 * k) + " 0 " + std::to_string(255 - 17 * k) + "\n";
  return lines;
}

// The colours of ColourLines as a palette stores them, in six-bit levels rounded to the nearest.
// For k = 1, red 17 becomes 4.2, so 4, and blue 238 becomes 58.8, so 59. The two functions must
// change together.
PalColours ThirteenColours() {
  PalColours colours{};
  for (int k = 1; k <= 13; ++k)
    colours[k - 1] = plat::MakeColour(static_cast<int>(std::lround(17 * k * 63.0 / 255)), 0,
                                      static_cast<int>(std::lround((255 - 17 * k) * 63.0 / 255)));
  return colours;
}

TEST(ImportDescription, RealWorldNamesReadBackAsTheDescriptionKept) {
  struct Case {
    const char* name;
    std::optional<std::string> gimp_name;  // the file's "Name:" line
    std::optional<std::string> option;     // --description
    std::string stored;
    std::vector<std::string> said;  // on standard error
  };
  // The first 20 characters of "Blues and Greens of the Sea" end in a space, which is not kept, so
  // that case stores 19.
  const std::vector<Case> cases = {
      {"a quote inside", "\"Night\" sky", {}, "Night_sky", {"left out '\"'"}},
      {"a leading quote", {}, "\"Hot reds", "Hot_reds", {"left out '\"'"}},
      {"a comma", "Sea, at dusk", {}, "Sea_at_dusk", {"left out ','"}},
      {"over 20 characters",
       "Blues and Greens of the Sea",
       {},
       "Blues_and_Greens_of",
       {"cut to 20 characters"}},
      {"UTF-8 outside code page 437",
       "\xC5\x81\xC3\xB3\x64\xC5\xBA \xE2\x98\x83 \xCE\xA9",  // Łódź ☃ Ω
       {},
       "odz",
       {"left out '\xC5\x81', '\xE2\x98\x83' and '\xCE\xA9'",
        "'\xC3\xB3' as 'o' and '\xC5\xBA' as 'z'"}},
      {"a tab and underscores", "Deep\tblue_sea", {}, "Deep_blue_sea", {"'\\t' as a space"}},
      {"an empty option falls back to the file's name",
       "Sunset",
       "",
       "Sunset",
       {"the description given \"\" holds nothing a description may hold; using the name the "
        "file carries"}},
      {"an empty name falls back to the base name",
       "\"\"",
       {},
       "sky",
       {"the name the file carries \"\\\"\\\"\" holds nothing a description may hold; using the "
        "file's base name"}},
      {"a name kept as it stands", "Fire & Ice (v2)", {}, "Fire_&_Ice_(v2)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // Without a gimp_name the file has no "Name:" line at all, which is a different input from a
    // line whose name is empty.
    dir.Write("sky.gpl", "GIMP Palette\n" + (c.gimp_name ? "Name: " + *c.gimp_name + "\n" : "") +
                             ColourLines());
    std::vector<std::string> args = {"import", dir.File("sky.gpl"), "-o", dir.File("sky.tnp")};
    // This tests whether the option is present, not whether it has text: the case with an empty
    // --description must still pass it to reach the fallback.
    if (c.option) args.insert(args.end(), {"--description", *c.option});
    const CliOutcome outcome = RunCli(args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string bytes = dir.Read("sky.tnp");
    EXPECT_EQ(bytes, PalFileBytes(c.stored, ThirteenColours()));
    // The bytes are parsed as well, since matching the expected bytes alone would not show that
    // the reader recovers the description and the colours.
    const FileResult<PalFile> read = ReadPalBytes(bytes, "SKY.TNP");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->description, c.stored);
    EXPECT_EQ(read->colours, ThirteenColours());
    for (const std::string& said : c.said)
      EXPECT_NE(outcome.err.find(said), std::string::npos) << outcome.err;
    // A name that needs no change must leave standard error empty, not merely free of the phrases
    // looked for above.
    if (c.said.empty()) {
      EXPECT_EQ(outcome.err, "");
    }
    // Every change is one line that names the file written.
    for (std::size_t at = 0; at < outcome.err.size(); at = outcome.err.find('\n', at) + 1)
      EXPECT_EQ(outcome.err.compare(at, 10 + dir.File("sky.tnp").size(),
                                    "palmaker: " + dir.File("sky.tnp")),
                0)
          << outcome.err;
  }
}

// The last net under every palette file the command line writes: bytes that
// the reader would take for another description or other colours are not
// written at all.
TEST(WritePalette, RefusesBytesThatWouldReadBackDifferently) {
  const PalColours colours = ThirteenColours();
  struct Case {
    std::string description;
    std::string reason;
  };
  // These descriptions go straight to WritePalette, without the clean-up import gives a name, so
  // that its own check of the bytes is what refuses them.
  const std::vector<Case> cases = {
      {"\"Hot_reds", "would not read back: no value in record 3"},
      {"\"Night\"_sky", "with the description \"Night\""},
      {"Sea,_at_dusk", "with the description \"Sea_at_dusk\""},
      {" Leading", "with the description \"Leading\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    TempDir dir;
    testing::internal::CaptureStderr();
    const std::optional<std::string> written =
        cli::WritePalette(dir.File("hot.tnp"), c.description, colours, cli::Replace::kRefuse);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    // The whole directory is checked, not just hot.tnp, so a temporary left behind by the refused
    // write would fail here too.
    EXPECT_TRUE(dir.Names().empty());
    EXPECT_NE(err.find(dir.File("hot.tnp") + ": not written: it "), std::string::npos) << err;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  }
  // The same colours and file name with a description that survives the reader must be written.
  // This shows that the refusals above come from the descriptions alone.
  TempDir dir;
  EXPECT_EQ(cli::WritePalette(dir.File("hot.tnp"), "Hot_reds", colours, cli::Replace::kRefuse),
            dir.File("hot.tnp"));
  EXPECT_EQ(dir.Read("hot.tnp"), PalFileBytes("Hot_reds", colours));
}

}  // namespace
}  // namespace cli_test
