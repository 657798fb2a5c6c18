// Headless scenarios of the command loop: Copy, Paste, Flip, the keys,
// the colour drag and the channel-bar drag.
#include <gtest/gtest.h>

#include <vector>

#include "editor/editor_screen.h"
#include "editor_fixture.h"

namespace {

using editor_test::AllPixels;
using editor_test::CellMidY;
using editor_test::EditorRun;
using editor_test::kColumnX;
using editor_test::kMenuY;
using editor_test::ShowsText;
using Palette = std::array<ColourValue, 16>;

// CurPal entries 2..14 against the original palette reordered: order[i] is
// the original entry now in entry 2 + i.
Palette Reordered(std::vector<int> order) {
  const Palette old = editor_test::DistinctPalette();
  Palette pal = old;
  for (std::size_t i = 0; i < order.size(); ++i) pal[2 + i] = old[order[i]];
  return pal;
}
std::vector<int> Identity() {
  return {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
}

void ExpectShown(const plat::Machine& m, const Palette& pal) {
  for (int k = 2; k <= 14; ++k) EXPECT_EQ(m.graphics.Register(k), pal[k]) << "register " << k;
}

void ExpectNoMarks(const plat::Machine& m) {
  for (int c = 1; c <= 15; ++c) {
    const int top = 32 * (15 - c);
    EXPECT_TRUE(AllPixels(m.graphics, 6, top + 1, 10, top + 29, 0)) << "cell " << c;
    EXPECT_TRUE(AllPixels(m.graphics, 64, top + 1, 68, top + 29, 0)) << "cell " << c;
  }
}

TEST(EditorCommands, CopyAndPasteFixedAndPaletteColours) {
  struct Case {
    int source;
    ColourValue expected;
  };
  const Case cases[] = {{15, 0x3F3F3F}, {1, 0}, {3, editor_test::DistinctPalette()[3]}};
  for (const Case& c : cases) {
    EditorRun run;
    plat::PixelBlock previews;
    run.Check([&](plat::Machine& m) { previews = m.graphics.Capture(200, 60, 620, 220); });
    run.Click(editor_test::kCopyX, kMenuY)
        .Check([](plat::Machine& m) {
          EXPECT_TRUE(AllPixels(m.graphics, 152, 456, 200, 456, 15)) << "Copy highlighted";
          EXPECT_TRUE(ShowsText(m.graphics, 5, 21, "Choose the colour you want to copy.", 15));
        })
        .ClickCell(c.source)
        .Check([](plat::Machine& m) {
          EXPECT_TRUE(ShowsText(m.graphics, 59, 28, "Paste", 15)) << "Paste now enabled";
          EXPECT_TRUE(AllPixels(m.graphics, 152, 456, 200, 456, 1));
          EXPECT_TRUE(AllPixels(m.graphics, 160, 32, 639, 39, 0)) << "prompt blank";
          ExpectNoMarks(m);
        })
        .Click(editor_test::kPasteX, kMenuY)
        .ClickCell(6);
    run.Click(editor_test::kPasteX, kMenuY).ClickCell(8);  // the clipboard stays filled
    ASSERT_FALSE(run.Run());
    Palette expected = editor_test::DistinctPalette();
    expected[6] = expected[8] = c.expected;
    EXPECT_EQ(CurPal, expected) << "source " << c.source;
    ExpectShown(run.machine, expected);
    ExpectNoMarks(run.machine);
    EXPECT_TRUE(AllPixels(run.machine.graphics, 208, 456, 264, 456, 1)) << "Paste released";
    // The previews follow through the registers: not a pixel changed.
    EXPECT_EQ(run.machine.graphics.Capture(200, 60, 620, 220).pixels, previews.pixels);
  }
}

TEST(EditorCommands, PasteRefusesTheFixedCellsAndAsksAgain) {
  EditorRun run;
  run.Key('c').ClickCell(3).Key('P').ClickCell(15).ClickCell(1).Check([](plat::Machine& m) {
    EXPECT_EQ(CurPal, editor_test::DistinctPalette());
    EXPECT_TRUE(ShowsText(m.graphics, 5, 21, "Choose the colour you want to paste to.", 15));
    EXPECT_EQ(m.graphics.Pixel(8, CellMidY(15)), 15) << "picked cells stay marked";
    EXPECT_EQ(m.graphics.Pixel(8, CellMidY(1)), 15);
  });
  run.ClickCell(4);
  ASSERT_FALSE(run.Run());
  Palette expected = editor_test::DistinctPalette();
  expected[4] = expected[3];
  EXPECT_EQ(CurPal, expected);
}

// Paste needs a copied colour; Esc while picking ends a command unchanged.
// The Abandon key only works back in the command loop, so a run that
// returns proves that no pick was left waiting.
TEST(EditorCommands, PasteBeforeCopyAndEscapedPicksDoNothing) {
  EditorRun run;
  run.Key('p').Key('P').Click(editor_test::kPasteX, kMenuY);
  run.Key('c').Key('\x1b').Key('p');
  run.Key('f').ClickCell(5).Key('\x1b');
  run.Key('F').Key('\x1b');
  run.Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 59, 28, "Paste", 1)) << "nothing was copied";
    ExpectNoMarks(m);
  });
  run.Key('A');
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(CurPal, editor_test::DistinctPalette());
}

// The two-colour commands prompt for each pick under their own title and
// keep their button lit until the command ends.
TEST(EditorCommands, TwoColourPicksPromptUnderTheCommandsTitle) {
  struct Case {
    char key;
    int button_x1, button_x2;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {'f', 272, 320, "Flip Palette - Choose your first colour",
       "Flip Palette - Choose your second colour"},
      {'g', 328, 384, "Change Gamma - Choose your first colour ",
       "Change Gamma - Choose your second colour"},
      {'i', 392, 496, "Interpolate - Choose your first colour",
       "Interpolate - Choose your second colour"},
  };
  for (const Case& c : cases) {
    EditorRun run;
    run.Key(c.key).Check([&](plat::Machine& m) {
      EXPECT_TRUE(ShowsText(m.graphics, 5, 21, c.first, 15));
      EXPECT_TRUE(AllPixels(m.graphics, c.button_x1, 456, c.button_x2, 456, 15)) << c.key;
    });
    run.ClickCell(4).Check([&](plat::Machine& m) {
      EXPECT_TRUE(ShowsText(m.graphics, 5, 21, c.second, 15));
      EXPECT_EQ(m.graphics.Pixel(8, CellMidY(4)), 15) << "the first pick is marked";
    });
    run.Key('\x1b');
    ASSERT_FALSE(run.Run());
    EXPECT_TRUE(AllPixels(run.machine.graphics, 160, 32, 639, 39, 0)) << c.key << " prompt blank";
    EXPECT_TRUE(AllPixels(run.machine.graphics, c.button_x1, 456, c.button_x2, 456, 1)) << c.key;
    ExpectNoMarks(run.machine);
  }
}

TEST(EditorCommands, FlipReversesTheRangeBetweenTwoCells) {
  struct Case {
    std::vector<int> clicks;
    std::vector<int> order;
  };
  const Case cases[] = {
      {{5, 6}, {2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14}},
      {{9, 3}, {2, 9, 8, 7, 6, 5, 4, 3, 10, 11, 12, 13, 14}},
      {{3, 6}, {2, 6, 5, 4, 3, 7, 8, 9, 10, 11, 12, 13, 14}},
      {{15, 1}, {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
      {{15, 14}, Identity()},
      {{2, 1}, Identity()},
      // The second pick refuses the first cell.
      {{5, 5, 8}, {2, 3, 4, 8, 7, 6, 5, 9, 10, 11, 12, 13, 14}},
  };
  for (const Case& c : cases) {
    EditorRun run;
    run.Click(editor_test::kFlipX, kMenuY);
    for (int cell : c.clicks) run.ClickCell(cell);
    ASSERT_FALSE(run.Run());
    const Palette expected = Reordered(c.order);
    EXPECT_EQ(CurPal, expected) << c.clicks[0] << ", " << c.clicks[1];
    ExpectShown(run.machine, expected);
    ExpectNoMarks(run.machine);
    EXPECT_TRUE(AllPixels(run.machine.graphics, 272, 456, 320, 456, 1)) << "Flip released";
  }
}

TEST(EditorCommands, DraggedColourLandsOnTheDropCell) {
  struct Case {
    int source;
    int drop_y;
    std::vector<int> order;
  };
  const Case cases[] = {
      {5, CellMidY(9), {2, 3, 4, 6, 7, 8, 9, 5, 10, 11, 12, 13, 14}},
      {9, CellMidY(5), {2, 3, 4, 9, 5, 6, 7, 8, 10, 11, 12, 13, 14}},
      {5, 475, {5, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14}},  // below the column
      {5, 2, {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 5}},    // above the column
      {7, CellMidY(7) + 10, Identity()},                       // dropped where it started
      {15, CellMidY(9), Identity()},                           // the fixed cells stay
      {1, CellMidY(9), Identity()},
  };
  for (const Case& c : cases) {
    EditorRun run;
    run.Press(kColumnX, CellMidY(c.source)).Move(kColumnX, c.drop_y).Release();
    ASSERT_FALSE(run.Run());
    const Palette expected = Reordered(c.order);
    EXPECT_EQ(CurPal, expected) << c.source << " to y " << c.drop_y;
    ExpectShown(run.machine, expected);
    // The column is whole again: no frame left, no marks.
    for (int k = 2; k <= 15; ++k) {
      const int top = 32 * (15 - k);
      EXPECT_TRUE(AllPixels(run.machine.graphics, 12, top, 62, top + 30, k)) << k;
    }
    ExpectNoMarks(run.machine);
  }
}

TEST(EditorCommands, DragFrameFollowsThePointerWithinItsClamps) {
  EditorRun run;
  const int top5 = 32 * 10;
  // Pressed 25 pixels into the cell's width and 16 into its height.
  run.Press(kColumnX, top5 + 16).Move(kColumnX, CellMidY(9)).Check([&](plat::Machine& m) {
    const int top = CellMidY(9) - 16;
    EXPECT_TRUE(AllPixels(m.graphics, 12, top, 62, top + 1, 5)) << "frame in the dragged colour";
    EXPECT_TRUE(AllPixels(m.graphics, 12, top, 13, top + 31, 5));
    EXPECT_TRUE(AllPixels(m.graphics, 12, top + 30, 62, top + 31, 5));
    EXPECT_TRUE(AllPixels(m.graphics, 16, top + 5, 58, top + 26, 9)) << "cell 9 inside";
    EXPECT_TRUE(AllPixels(m.graphics, 12, top5 + 2, 62, top5 + 29, 5)) << "cell 5 restored";
    EXPECT_EQ(m.graphics.Pixel(8, top5 + 15), 15) << "the source cell is marked";
  });
  // Right of the column and below it: the pointer is held at (62, 447).
  run.Move(300, 475).Check([](plat::Machine& m) {
    EXPECT_EQ(m.mouse.x(), 62);
    EXPECT_EQ(m.mouse.y(), 447);
    const int left = 62 - 25, top = 447 - 16;
    EXPECT_EQ(m.graphics.Pixel(left, top), 5);
    EXPECT_EQ(m.graphics.Pixel(left + 50, top + 31), 5);
  });
  // Far left: the frame's left edge stops at x 1.
  run.Move(0, 200).Check([](plat::Machine& m) {
    EXPECT_EQ(m.mouse.x(), 26);
    EXPECT_EQ(m.graphics.Pixel(1, 200 - 16), 5);
    EXPECT_EQ(m.graphics.Pixel(0, 200 - 16), 0);
  });
  run.Release();
  ASSERT_FALSE(run.Run());
  EXPECT_EQ(CurPal, Reordered({2, 3, 4, 6, 7, 8, 9, 5, 10, 11, 12, 13, 14})) << "dropped on 9";
}

TEST(EditorCommands, ChannelBarDragHoldsToItsBarAndClamps) {
  EditorRun run;
  const int red = 32 * (14 - 7) + 37;  // cell 7's red rows start here
  const auto levels = [](plat::Machine&) { return editor::SplitColour(CurPal[7]); };
  const editor::Levels old = editor::SplitColour(CurPal[7]);
  run.Press(100, red + 2).Check([&](plat::Machine& m) {
    EXPECT_EQ(levels(m).red, 18);
    EXPECT_EQ(m.graphics.Register(7), CurPal[7]);
    EXPECT_TRUE(AllPixels(m.graphics, 82, 261 + 1, 100, 261 + 3, 1)) << "bar redrawn";
    EXPECT_EQ(m.graphics.Pixel(101, 263), 15);
  });
  // Off the bar and left of it: the lock keeps the row, x is held at 82.
  run.Move(20, 300).Check([&](plat::Machine& m) { EXPECT_EQ(levels(m).red, 0); });
  run.Move(400, 100).Check([&](plat::Machine& m) {
    EXPECT_EQ(levels(m).red, 63);
    EXPECT_EQ(levels(m).green, old.green);
    EXPECT_EQ(levels(m).blue, old.blue);
  });
  run.Release();
  // Green and blue rows; the row between two bars and the fixed cells' bars
  // change nothing; a press left of the bars is outside them.
  run.Click(90, red + 10).Click(145, red + 18).Click(120, red + 7);
  run.Click(120, 7).Click(120, 455).Click(81, red + 2);
  ASSERT_FALSE(run.Run());
  EXPECT_EQ(editor::SplitColour(CurPal[7]).red, 63);
  EXPECT_EQ(editor::SplitColour(CurPal[7]).green, 8);
  EXPECT_EQ(editor::SplitColour(CurPal[7]).blue, 63);
  Palette expected = editor_test::DistinctPalette();
  expected[7] = CurPal[7];
  EXPECT_EQ(CurPal, expected);
}

}  // namespace
