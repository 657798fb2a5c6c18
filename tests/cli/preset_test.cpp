// preset: the documented colours of viridis, the grey steps in L*, the list,
// and the kept samples recomputed from matplotlib's tables when installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli_run.h"
#include "core/palette_file.h"
#include "interchange/presets.h"
#include "platform/colour.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

using testing_support::TempDir;

TEST(Preset, ViridisGivesTheDocumentedThirteenColours) {
  TempDir dir;
  const CliOutcome out = RunCli({"preset", "viridis", "-o", dir.File("viridis.tnp")});
  ASSERT_EQ(out.status, 0) << out.err;
  // The six-bit levels (red, green, blue) listed in the manual page.
  const int levels[13][3] = {{17, 0, 21},  {18, 8, 28}, {17, 14, 32}, {14, 20, 34}, {12, 26, 35},
                             {10, 31, 35}, {8, 36, 35}, {8, 41, 33},  {13, 45, 30}, {23, 50, 24},
                             {36, 53, 17}, {49, 55, 8}, {63, 57, 9}};
  PalColours expected{};
  for (int k = 0; k < 13; ++k)
    expected[k] = plat::MakeColour(levels[k][0], levels[k][1], levels[k][2]);
  EXPECT_EQ(dir.Read("viridis.tnp"), PalFileBytes("Viridis", expected));
}

TEST(Preset, GreyStepsEvenlyInLightness) {
  TempDir dir;
  ASSERT_EQ(RunCli({"preset", "grey", "-o", dir.File("grey.tnp")}).status, 0);
  const interchange::Preset* grey = interchange::FindPreset("grey");
  ASSERT_NE(grey, nullptr);
  const PalColours colours = interchange::PresetColours(*grey);
  EXPECT_EQ(dir.Read("grey.tnp"), PalFileBytes("Grey_in_Lightness", colours));
  // Back from sRGB to L*: the steps are 100 / 14 apart, within a six-bit level.
  for (int i = 1; i <= 13; ++i) {
    const ColourValue colour = colours[i - 1];
    const int level = plat::RedOf(colour);
    EXPECT_EQ(colour, plat::MakeColour(level, level, level)) << "grey " << i << " is neutral";
    const double v = level / 63.0;
    const double y = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    const double lightness = y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
    EXPECT_NEAR(lightness, 100.0 * i / 14, 1.2) << "grey " << i;
  }
}

TEST(Preset, ListNamesEveryPreset) {
  const CliOutcome out = RunCli({"preset", "--list"});
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.out, "viridis\nmagma\ninferno\nplasma\ncividis\ngrey\n");
}

// The interpreter Debian's python3-matplotlib belongs to.
constexpr const char* kPython = "/usr/bin/python3";

// Whether kPython finds the matplotlib module, asked without importing it.
bool MatplotlibInstalled() {
  const std::string probe =
      std::string(kPython) +
      " -c 'import importlib.util, sys; sys.exit(importlib.util.find_spec(\"matplotlib\") is None)'"
      " 2>/dev/null";
  const int status = std::system(probe.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Preset, KeptSamplesAreTheColourMapTablesEntries) {
  if (!MatplotlibInstalled())
    GTEST_SKIP() << "matplotlib is not installed for " << kPython
                 << " (Debian python3-matplotlib): the samples were not recomputed";
  // Any failure from here on is the script's or the samples', never a skip.
  const std::string script =
      std::string(kPython) +
      " -c 'import matplotlib._cm_listed as m\n"
      "for n in (\"viridis\",\"magma\",\"inferno\",\"plasma\",\"cividis\"):\n"
      "  t = m.cmaps[n].colors\n"
      "  for i in range(13): print(n, *(\"%.6f\" % v for v in t[(i * 510 + 12) // 24]))'";
  FILE* pipe = popen(script.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string printed;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) printed.append(buffer, n);
  const int status = pclose(pipe);
  const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  ASSERT_TRUE(succeeded) << "the script failed (its error is above), wait status " << status;
  std::string kept;
  for (const interchange::Preset& preset : interchange::Presets()) {
    if (preset.name == "grey") continue;
    for (const interchange::MapSample& s : preset.samples) {
      char line[96];
      std::snprintf(line, sizeof line, "%s %.6f %.6f %.6f\n", std::string(preset.name).c_str(), s.r,
                    s.g, s.b);
      kept += line;
    }
  }
  EXPECT_EQ(kept, printed);
}

}  // namespace
}  // namespace cli_test
