// Even out (key E): the colours between two chosen ones re-spaced along the
// palette's path, the help area's figures against the published formulas
// in the test support, one undo step, and the cases that change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "support/reference_colour.h"

namespace {

using editor_test::EditorRun;
using editor_test::ShowsText;
using Palette = std::array<ColourValue, 16>;

// The control codes a keyboard sends for Ctrl+Z, Ctrl+Y and Esc; Z is letter 26 (0x1a) and Y is
// letter 25 (0x19).
constexpr char kUndo = '\x1a';
constexpr char kRedo = '\x19';
constexpr char kEsc = '\x1b';

// Greys bunched at both ends in cells 2..14.
Palette UnevenGreys() {
  Palette pal = editor_test::DistinctPalette();
  // One level for each of the 13 cells, rising strictly between black's 0 and white's 63, with
  // gaps from 1 to 10, so the steps start out clearly uneven.
  const int levels[] = {1, 2, 3, 5, 8, 13, 20, 30, 40, 48, 54, 58, 60};
  for (int k = 2; k <= 14; ++k)
    pal[k] = plat::MakeColour(levels[k - 2], levels[k - 2], levels[k - 2]);
  return pal;
}

// Black, cells 2..14, white, as the column shows them.
std::vector<ColourValue> Column(const Palette& pal) {
  // The ends are written out because entries 0 and 15 of the palette are not the editor's; in the
  // fixture's palette entry 15 is 0, not white. Index i of the result is cell i + 1.
  std::vector<ColourValue> column{0};
  column.insert(column.end(), pal.begin() + 2, pal.begin() + 15);
  column.push_back(plat::MakeColour(63, 63, 63));
  return column;
}

std::string StepLine(const char* when, const std::vector<ColourValue>& run) {
  // One step for each neighbouring pair, so the 15 colours of a full column give 14 steps. At
  // least two colours are needed, or there is no smallest or largest step to read.
  std::vector<double> steps;
  for (std::size_t i = 0; i + 1 < run.size(); ++i)
    steps.push_back(reference::DeltaE2000(reference::ToLab(reference::OfLevels(run[i])),
                                          reference::ToLab(reference::OfLevels(run[i + 1]))));
  char line[64];
  std::snprintf(line, sizeof line, "%s smallest %.1f, largest %.1f", when,
                *std::min_element(steps.begin(), steps.end()),
                *std::max_element(steps.begin(), steps.end()));
  return line;
}

TEST(EditorEvenOut, GreysFromBlackToWhiteComeEvenAndTheHelpAreaStatesTheSteps) {
  // The second pass picks white first and black second; the text must still read from black to
  // white and the levels must still rise with the cell number.
  for (const bool reversed : {false, true}) {
    EditorRun run;
    CurPal = UnevenGreys();
    run.Key('e')
        .Check([](plat::Machine& m) {
          EXPECT_TRUE(ShowsText(m.graphics, 5, 21, "Even Out - Choose your first colour", 15));
        })
        .ClickCell(reversed ? 15 : 1)
        .ClickCell(reversed ? 1 : 15)
        .Check([](plat::Machine& m) {
          // Rebuilt from the helper because CurPal already holds the evened colours when this
          // check runs.
          const std::vector<ColourValue> before = Column(UnevenGreys());
          const std::vector<ColourValue> after = Column(CurPal);
          EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Even Out . . .", 15));
          EXPECT_TRUE(
              ShowsText(m.graphics, 34, 27, "From black to white, 14 steps in CIEDE2000:", 15));
          EXPECT_TRUE(ShowsText(m.graphics, 35, 27, StepLine("Before:", before), 15))
              << StepLine("Before:", before);
          EXPECT_TRUE(ShowsText(m.graphics, 36, 27, StepLine("After: ", after), 15))
              << StepLine("After: ", after);
          EXPECT_TRUE(ShowsText(m.graphics, 37, 27, "Ctrl+Z takes the colours back.", 15));
          EXPECT_TRUE(ShowsText(m.graphics, 5, 21, std::string(44, ' '), 15)) << "prompt blank";
          for (int k = 2; k <= 14; ++k) {
            const int level = plat::RedOf(CurPal[k]);
            EXPECT_EQ(CurPal[k], plat::MakeColour(level, level, level)) << "cell " << k;
            // after[k - 2] is the cell below cell k: cell 2 is compared with black, cell 3 with
            // cell 2. Two equal neighbours would fail.
            EXPECT_GT(level, plat::RedOf(after[k - 2])) << "cell " << k << " rises";
            EXPECT_EQ(m.graphics.Register(k), CurPal[k]) << "cell " << k;
          }
        })
        .Move(editor_test::kCopyX, editor_test::kMenuY)
        .Check([](plat::Machine& m) {
          // The figures stay only until the pointer moves to a region with another topic.
          EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Copy . . .", 15)) << "the next topic";
        });
    ASSERT_FALSE(run.Run()) << "reversed " << reversed;
    EXPECT_NE(CurPal, UnevenGreys());
  }
}

TEST(EditorEvenOut, IsOneUndoStep) {
  EditorRun run;
  CurPal = UnevenGreys();
  Palette evened{};
  // The evened colours are copied while the script runs, because the undo that follows puts the
  // old ones back into CurPal. The copy is what the redo is compared with.
  run.Key('e').ClickCell(3).ClickCell(12).Check([&](plat::Machine&) { evened = CurPal; });
  run.Key(kUndo).Check([](plat::Machine& m) {
    EXPECT_EQ(CurPal, UnevenGreys());
    for (int k = 2; k <= 14; ++k) EXPECT_EQ(m.graphics.Register(k), CurPal[k]) << "cell " << k;
  });
  run.Key(kRedo);
  ASSERT_FALSE(run.Run());
  // The two picks, 3 and 12, are fixed ends, and 2, 13 and 14 lie outside them, so only cells 4 to
  // 11 may change.
  for (int k : {2, 3, 12, 13, 14}) EXPECT_EQ(evened[k], UnevenGreys()[k]) << "cell " << k;
  EXPECT_NE(evened, UnevenGreys());
  EXPECT_EQ(CurPal, evened);
}

TEST(EditorEvenOut, ChangesNothingWhenCancelledOrWithNothingBetween) {
  EditorRun run;
  CurPal = UnevenGreys();
  // Esc is tried at both stages: before the first pick and between the first and the second.
  run.Key('e').Key(kEsc).Key('e').ClickCell(4).Key(kEsc);
  run.Key('e').ClickCell(6).ClickCell(7).Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 34, 27, "There are no colours between them.", 15));
  });
  run.Key(kUndo);  // nothing was recorded: the opened palette stays
  ASSERT_FALSE(run.Run());
  EXPECT_EQ(CurPal, UnevenGreys());
}

TEST(EditorEvenOut, EIsAHexDigitWhileAColourIsTyped) {
  EditorRun run;
  // The pointer rests on the bars of cell 7, at y 272, which makes that cell the one the typed
  // colour goes to.
  run.Move(100, editor_test::CellMidY(7));
  // The # opens the entry and the carriage return ends it, so all six E's arrive while a colour is
  // being typed.
  for (char c : std::string("#EEEEEE\r")) run.Key(c);
  run.Check([](plat::Machine& m) { EXPECT_FALSE(ShowsText(m.graphics, 5, 21, "Even Out", 15)); });
  ASSERT_FALSE(run.Run());
  Palette expected = editor_test::DistinctPalette();
  expected[7] = plat::MakeColour(59, 59, 59);  // 0xEE x 63 / 255 = 58.8
  EXPECT_EQ(CurPal, expected);
}

}  // namespace
