// E in the editor: two colours chosen as for Interpolate, the colours
// between evened out as one undo step, the figures in the help area; Esc
// and neighbouring cells change nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "colour/even_out.h"
#include "editor_fixture.h"

namespace {

using editor_test::EditorRun;
using editor_test::ShowsText;

// The head is padded to 23 columns, then come two figures of width 8 with two spaces between, 41
// characters in all. A head longer than 23 would push the figures to the right.
std::string Figures(const char* head, const colour::StepRange& r) {
  char line[64];
  std::snprintf(line, sizeof line, "%-23s%8.2f  %8.2f", head, r.smallest, r.largest);
  return line;
}

TEST(EditorEvenOut, ERespacesTheColoursBetweenTheTwoChosenAsOneUndoStep) {
  // The path with its fixed ends: black at index 0, cell k at index k - 1, white at index 14. The
  // check below therefore reads cell 2 from colours[1].
  std::vector<ColourValue> run = {0};
  for (int k = 2; k <= 14; ++k) run.push_back(editor_test::DistinctPalette()[k]);
  run.push_back(plat::MakeColour(63, 63, 63));
  const colour::EvenOutResult expected = colour::EvenOut(run);

  EditorRun run_editor;
  run_editor.Key('e').Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 5, 21, "Even Out - Choose your first colour", 15));
  });
  run_editor.ClickCell(1).ClickCell(15).Check([&](plat::Machine& m) {
    for (int k = 2; k <= 14; ++k) {
      EXPECT_EQ(CurPal[k], expected.colours[k - 1]) << "cell " << k;
      EXPECT_EQ(m.graphics.Register(k), CurPal[k]);
    }
    EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Even Out . . .", 15));
    EXPECT_TRUE(
        ShowsText(m.graphics, 34, 27, "Colours black to white re-spaced along their path.", 15));
    EXPECT_TRUE(ShowsText(m.graphics, 36, 27, Figures("  before", expected.before), 15));
    EXPECT_TRUE(ShowsText(m.graphics, 37, 27, Figures("  after", expected.after), 15));
    EXPECT_TRUE(ShowsText(m.graphics, 5, 21, std::string(44, ' '), 15)) << "prompt blank";
  });
  // Ctrl+Z once. Had the change been recorded cell by cell, a single undo would leave the other
  // cells evened and the palette comparison would fail.
  run_editor.Key('\x1a');
  ASSERT_FALSE(run_editor.Run());
  EXPECT_EQ(CurPal, editor_test::DistinctPalette()) << "one undo step";
  // The spread between largest and smallest step must really shrink; otherwise an EvenOut that
  // returned its input would satisfy the comparisons above.
  EXPECT_LT(expected.after.largest - expected.after.smallest,
            expected.before.largest - expected.before.smallest);
}

TEST(EditorEvenOut, EscAndNeighboursChangeNothing) {
  EditorRun run;
  // Esc drops the first pick, so the second E starts again from its first colour. Cells 4 and 5
  // then have nothing between them.
  run.Key('e').ClickCell(4).Key('\x1b').Key('e').ClickCell(4).ClickCell(5).Key('\x1a');
  ASSERT_FALSE(run.Run());
  EXPECT_EQ(CurPal, editor_test::DistinctPalette());
}

}  // namespace
