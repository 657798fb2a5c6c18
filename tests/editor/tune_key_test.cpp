// T in the editor: the palette takes the tuned colours as one undo step,
// the figures stand in the help area until the pointer moves, and a palette
// that already meets the aim is left as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colour/palette_tune.h"
#include "core/palette_file.h"
#include "editor_fixture.h"

namespace {

using editor_test::EditorRun;
using editor_test::ShowsText;

// Runs the T key in the scripted editor and compares the palette, registers and help area with
// what colour::TunePalette gives for the same colours. Steps are queued and played by Run, so the
// captured locals are filled only then. The resting spot matters because a pointer move to another
// place replaces the figures with a help topic.
constexpr int kRestX = 170;  // no help topic here
constexpr int kRestY = 300;

// Takes the 13 colours that can be edited: c[0] is entry 2 and c[12] is entry 14. The fixed
// entries are left out.
PalColours Colours(const std::array<ColourValue, 16>& pal) {
  PalColours c{};
  for (int k = 0; k < 13; ++k) c[k] = pal[k + 2];
  return c;
}

TEST(EditorTune, TTakesTheTunedPaletteAsOneUndoStepAndShowsItsFigures) {
  const colour::TuneResult expected =
      colour::TunePalette(Colours(editor_test::DistinctPalette()), {});
  // The "Aim met" text below can only appear if the tuning succeeds for this palette.
  ASSERT_TRUE(expected.met);
  EditorRun run;
  std::vector<std::uint8_t> resting;
  run.Move(kRestX, kRestY).Key('t').Check([&](plat::Machine& m) {
    EXPECT_EQ(Colours(CurPal), expected.colours);
    for (int k = 2; k <= 14; ++k) EXPECT_EQ(m.graphics.Register(k), CurPal[k]);
    EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Tune for Every Reader . . .", 15));
    EXPECT_TRUE(ShowsText(m.graphics, 33, 27, "Aim met: every step at least 5.00, L* rising.", 15));
    EXPECT_TRUE(
        ShowsText(m.graphics, 34, 27, "Smallest step     normal protan deutan tritan  grey", 15));
    EXPECT_TRUE(ShowsText(m.graphics, 40, 27, "Ctrl+Z undoes the change.", 15));
    resting = m.graphics.Capture(208, 248, 615, 327).pixels;
  });
  // A move to the place where the pointer already rests must not count as a move.
  run.Move(kRestX, kRestY).Check([&](plat::Machine& m) {
    EXPECT_EQ(m.graphics.Capture(208, 248, 615, 327).pixels, resting) << "held while resting";
  });
  run.Move(37, 200).Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Colour Palette . . .", 15)) << "a move ends it";
  });
  run.Key('\x1a');
  ASSERT_FALSE(run.Run());
  EXPECT_EQ(CurPal, editor_test::DistinctPalette()) << "one undo step";
}

TEST(EditorTune, APaletteThatMeetsTheAimStaysAndAddsNoStep) {
  const colour::TuneResult tuned = colour::TunePalette(Colours(editor_test::DistinctPalette()), {});
  EditorRun run;
  // Set after the fixture is made and before Run, so that the editor opens with the tuned palette
  // instead of the fixture's.
  ColoursToCurPal(tuned.colours);
  const auto opened = CurPal;
  run.Move(kRestX, kRestY).Key('t').Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 38, 27, "No colour moved.", 15));
  });
  run.Key('\x1a');
  ASSERT_FALSE(run.Run());
  EXPECT_EQ(CurPal, opened);
}

}  // namespace
