// V in the viewer: the simulated visions in turn on registers 2..14, the
// vision's name on the screen, kept over Space and W, ended by leaving.
#include <gtest/gtest.h>

#include <vector>

#include "colour/colour_science.h"
#include "viewer/viewer_rig.h"

namespace viewer_test {
namespace {

// 63 in each of the three bytes: 63 * 65536 + 63 * 256 + 63 = 4144959.
constexpr ColourValue kWhite = 4144959;

// The expected colours come from colour::SimulateLevels itself, so the tests check which vision
// reaches which register, not the colour arithmetic. Entry k belongs to register k + 2.
Colours Seen(const Colours& colours, colour::Vision vision) {
  Colours seen{};
  for (int k = 0; k < 13; ++k) seen[k] = colour::SimulateLevels(colours[k], vision);
  return seen;
}

void TwoFiles(ViewerRig& rig) {
  rig.WritePal("pal1.tnp", "Ocean_Deep", TestColours(1));
  rig.WritePal("pal2.tnp", "Fire", TestColours(2));
  rig.LoadList({Item("Ocean Deep", "PAL1.TNP"), Item("Fire", "PAL2.TNP")});
}

// The place of the vision's name: row 3 from column 2, 23 characters.
::testing::AssertionResult NoVisionName(const plat::GraphicsScreen& g, int background_attr) {
  // In pixels, with 8 x 8 cells counted from 1, column 2 starts at x = 8 and row 3 covers y = 16
  // to 23. The longest name, "Simulated: Deuteranopia", has 23 characters and so ends at x = 191.
  return AllOf(g, 8, 16, 8 + 8 * 23 - 1, 23, background_attr);
}

// Keys and checks are queued and played in order by Run, so the first check can save the entry
// screen that the last one compares with.
TEST(ViewerVision, VStepsEachVisionOnTheRegistersAndComesBackToTheScreenAsItWas) {
  ViewerRig rig;
  TwoFiles(rig);
  std::vector<std::uint8_t> pixels_at_entry;
  rig.Check([&](plat::Machine& m) {
    pixels_at_entry = m.graphics.pixels();
    EXPECT_EQ(rig.PaletteRegisters(), TestColours(1));
    EXPECT_TRUE(NoVisionName(m.graphics, 0));
  });
  const struct {
    char key;  // either case
    colour::Vision vision;
    const char* name;
  } cycle[] = {{'V', colour::Vision::kDeuteranopia, "Simulated: Deuteranopia"},
               {'v', colour::Vision::kProtanopia, "Simulated: Protanopia"},
               {'V', colour::Vision::kTritanopia, "Simulated: Tritanopia"},
               {'v', colour::Vision::kGreyscale, "Simulated: Greyscale"}};
  int checks = 0;
  for (const auto& step : cycle) {
    rig.Key(step.key);
    // The lambda runs later, inside Run. Its reference to step stays good because it refers to an
    // element of cycle, which outlives the loop.
    rig.Check([&](plat::Machine& m) {
      SCOPED_TRACE(step.name);
      ++checks;
      const Colours want = Seen(TestColours(1), step.vision);
      ASSERT_NE(want, TestColours(1));  // the vision changes these colours
      EXPECT_EQ(rig.PaletteRegisters(), want);
      // Registers 0, 1 and 15 lie outside the simulated range and must keep their plain values.
      EXPECT_EQ(m.graphics.Register(0), 0);
      EXPECT_EQ(m.graphics.Register(1), kWhite);
      EXPECT_EQ(m.graphics.Register(15), kWhite);
      EXPECT_TRUE(ShowsText(m.graphics, 3, 2, step.name, 1));
      EXPECT_TRUE(ShowsText(m.graphics, 3, 37, " 1 of 2 ", 1));
    });
  }
  rig.Key('V');
  rig.Check([&](plat::Machine& m) {
    ++checks;
    EXPECT_EQ(rig.PaletteRegisters(), TestColours(1));
    EXPECT_TRUE(m.graphics.pixels() == pixels_at_entry) << "the screen differs from entry";
  });
  rig.Esc();
  rig.Run();
  // Four visions and the return to normal; the entry check is not counted. Without this, checks
  // that never ran would pass unnoticed.
  EXPECT_EQ(checks, 5);
}

TEST(ViewerVision, SpaceAndWKeepTheVision) {
  ViewerRig rig;
  TwoFiles(rig);
  rig.Key('V').Key('V').Key(' ');  // protanopia, then the next palette
  rig.Check([&](plat::Machine& m) {
    EXPECT_EQ(rig.PaletteRegisters(), Seen(TestColours(2), colour::Vision::kProtanopia));
    EXPECT_TRUE(ShowsText(m.graphics, 3, 2, "Simulated: Protanopia", 1));
    EXPECT_TRUE(ShowsText(m.graphics, 3, 37, " 2 of 2 ", 1));
  });
  // W turns register 0 white, while registers 2..14 must still hold the simulated colours.
  rig.Key('W');
  rig.Check([&](plat::Machine& m) {
    EXPECT_EQ(m.graphics.Register(0), kWhite);
    EXPECT_EQ(rig.PaletteRegisters(), Seen(TestColours(2), colour::Vision::kProtanopia));
    EXPECT_TRUE(ShowsText(m.graphics, 3, 2, "Simulated: Protanopia", 1));
  });
  // Back to normal on white: the name's place is the background again.
  rig.Key('V').Key('V').Key('V');
  // Three presses lead from protanopia through tritanopia and greyscale to normal. The empty place
  // now has attribute 15, not 0.
  rig.Check([&](plat::Machine& m) {
    EXPECT_EQ(rig.PaletteRegisters(), TestColours(2));
    EXPECT_TRUE(NoVisionName(m.graphics, 15));
  });
  rig.Esc();
  rig.Run();
}

TEST(ViewerVision, LeavingTheViewerEndsTheVision) {
  ViewerRig rig;
  TwoFiles(rig);
  rig.Key('V').Esc();
  bool checked = false;
  rig.Check([&](plat::Machine& m) {
    checked = true;
    EXPECT_EQ(rig.PaletteRegisters(), TestColours(1));
    EXPECT_TRUE(NoVisionName(m.graphics, 0));
  });
  rig.Esc();
  // The first Run ends at the first Esc with the check and second Esc still queued; the second Run
  // plays them in a fresh visit.
  rig.Run(ViewerRig::Steps::kSomeLeft);
  rig.Run();
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace viewer_test
