// Interpolate's run in CIELAB (key L on its panel) against the published
// formulas written out in the test support: the colours along the Lab line,
// bent by the slider, clipped at the same L* and rounded to the nearest
// levels; channels switched off, the caption, Cancel, the levels' run again
// at the next opening, and one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editor_fixture.h"
#include "support/reference_colour.h"

namespace {

using editor_test::EditorRun;
using editor_test::ShowsText;
using Palette = std::array<ColourValue, 16>;

constexpr ColourValue kDarkBlue = plat::MakeColour(0, 0, 40);
constexpr ColourValue kYellow = plat::MakeColour(63, 55, 0);

Palette Ends() {
  Palette pal = editor_test::DistinctPalette();
  pal[2] = kDarkBlue;
  pal[14] = kYellow;
  return pal;
}

reference::Lab Along(const reference::Lab& a, const reference::Lab& b, double t) {
  return {a.L + (b.L - a.L) * t, a.a + (b.a - a.a) * t, a.b + (b.b - a.b) * t};
}

// Each channel of each colour strictly between is the reference's nearest
// level (or its neighbour at a near tie); channels switched off keep theirs.
void ExpectLabRun(const Palette& got, double s, bool blue_on) {
  const double e = (2 - s) * 0.9 + 0.1;
  const reference::Lab from = reference::ToLab(reference::OfLevels(kDarkBlue));
  const reference::Lab to = reference::ToLab(reference::OfLevels(kYellow));
  for (int j = 1; j <= 11; ++j) {
    const reference::Rgb target = reference::FromLabClipped(Along(from, to, std::pow(j / 12.0, e)));
    const int levels[3] = {plat::RedOf(got[2 + j]), plat::GreenOf(got[2 + j]),
                           plat::BlueOf(got[2 + j])};
    for (int i = 0; i < 3; ++i) {
      if (i == 2 && !blue_on) {
        EXPECT_EQ(levels[i], plat::BlueOf(Ends()[2 + j])) << "blue kept, cell " << 2 + j;
        continue;
      }
      const reference::NearestLevel n = reference::Nearest(target[i], 0.002);
      EXPECT_TRUE(levels[i] == n.level || levels[i] == n.other)
          << "s " << s << " cell " << 2 + j << " channel " << i << ": " << levels[i]
          << ", expected " << n.level;
    }
  }
}

TEST(PerceptualInterpolate, ColoursFollowTheLabLineBentByTheSlider) {
  const struct {
    int minus_presses;  // each moves s by 1/48
    bool blue_on;
  } cases[] = {{0, true}, {24, true}, {0, false}};
  for (const auto& c : cases) {
    EditorRun run;
    CurPal = Ends();
    if (!c.blue_on) run.Key('i').ClickCell(2).ClickCell(14).Key('b').Key('d');
    run.Key('i').ClickCell(2).ClickCell(14).Key('l');
    for (int i = 0; i < c.minus_presses; ++i) run.Key('-');
    run.Key('d');
    ASSERT_FALSE(run.Run());
    ExpectLabRun(CurPal, 1.0 - c.minus_presses / 48.0, c.blue_on);
    EXPECT_EQ(CurPal[2], kDarkBlue);
    EXPECT_EQ(CurPal[14], kYellow);
    for (int k = 2; k <= 14; ++k) EXPECT_EQ(run.machine.graphics.Register(k), CurPal[k]);
  }
}

TEST(PerceptualInterpolate, CaptionCancelTheLevelsRunAtTheNextOpeningAndOneUndoStep) {
  EditorRun run;
  CurPal = Ends();
  Palette lab_run{};
  run.Key('i').ClickCell(2).ClickCell(14).Key('l').Check(
      [](plat::Machine& m) { EXPECT_TRUE(ShowsText(m.graphics, 43, 53, "CIELAB", 15)); });
  run.Key('l').Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 43, 53, "      ", 15)) << "L switches back";
  });
  run.Key('l').Key('c').Check([](plat::Machine& m) {
    EXPECT_EQ(CurPal, Ends()) << "Cancel puts the colours back";
    EXPECT_TRUE(ShowsText(m.graphics, 43, 53, "      ", 15)) << "the caption goes with the panel";
  });
  run.Key('i').ClickCell(2).ClickCell(14).Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 43, 53, "      ", 15)) << "the levels' run by default";
    for (int j = 1; j <= 11; ++j)
      EXPECT_EQ(CurPal[2 + j], plat::MakeColour(63 * j / 12, 55 * j / 12, 40 - (40 * j + 11) / 12))
          << "the straight run of levels, cell " << 2 + j;
  });
  run.Key('l').Key('d').Check([&](plat::Machine&) { lab_run = CurPal; });
  run.Key('\x1a');
  ASSERT_FALSE(run.Run());
  EXPECT_NE(lab_run, Ends());
  EXPECT_EQ(CurPal, Ends()) << "one undo step takes the whole run back";
}

}  // namespace
