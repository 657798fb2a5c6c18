// The values view of the help area (key N): its text for a few colours,
// following the pointer, a change and the chosen bar, and the help texts
// back exactly as they were when it is switched off or the editor is left.
#include "editor/values_view.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_screen.h"
#include "editor_fixture.h"
#include "platform/keyboard.h"

namespace {

using editor::ValuesViewText;
using editor_test::EditorRun;
using editor_test::ShowsText;

// Checks the rows of text that ValuesViewText builds from CurPal, then the same view on screen in
// a scripted editor, where it follows the pointer, a drag, the chosen bar and undo. Queued steps
// are played by Run, and the pixel captures compare the help area before and after the view. An
// 8-bit value is the level times 255 / 63, rounded: 32 gives 130. The palette file number is red +
// 256 green + 65536 blue, so (0, 32, 63) gives 8192 + 4128768 = 4136960.
TEST(ValuesView, TextForColoursWithTheLowestAndHighestLevels) {
  CurPal = editor_test::DistinctPalette();
  CurPal[5] = plat::MakeColour(0, 32, 63);
  CurPal[9] = plat::MakeColour(1, 62, 31);
  const struct {
    int cell;
    std::array<const char*, 5> rows;  // rows 34..38
  } cases[] = {
      {5,
       {"Colour 4", "Levels 0 to 63:   red  0   green 32   blue 63",
        "8-bit values:     red   0  green 130  blue 255", "Hexadecimal:      #0082FF",
        "Palette file:     4136960 (line 5)"}},
      {9,
       {"Colour 8", "Levels 0 to 63:   red  1   green 62   blue 31",
        "8-bit values:     red   4  green 251  blue 125", "Hexadecimal:      #04FB7D",
        "Palette file:     2047489 (line 9)"}},
      {15,
       {"White (fixed)", "Levels 0 to 63:   red 63   green 63   blue 63",
        "8-bit values:     red 255  green 255  blue 255", "Hexadecimal:      #FFFFFF",
        "Not stored in the palette file."}},
      {1,
       {"Black (fixed)", "Levels 0 to 63:   red  0   green  0   blue  0",
        "8-bit values:     red   0  green   0  blue   0", "Hexadecimal:      #000000",
        "Not stored in the palette file."}},
  };
  for (const auto& c : cases) {
    const auto rows = ValuesViewText(c.cell);
    EXPECT_EQ(rows[0], "Colour Values . . .");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rows[2 + i], c.rows[i]) << "cell " << c.cell;
    EXPECT_EQ(rows[8], "N switches the help texts back on.");
    // The area is 51 characters wide, from x 208 to 615.
    for (const std::string& row : rows) EXPECT_LE(row.size(), 51u) << "fits the area";
  }
  // Cell 0 stands for no colour at all, and gives the hint in place of values.
  EXPECT_EQ(ValuesViewText(0)[2], "Point at a colour or choose a bar with Up or Down.");
  EXPECT_EQ(ValuesViewText(0)[3], "");
}

// The help area's text rows 32..41 (x 208..615) as pixels.
std::vector<std::uint8_t> HelpRows(const plat::Machine& m) {
  // Row 32 starts at y = 31 * 8 = 248 and column 27 at x = 26 * 8 = 208.
  return m.graphics.Capture(208, 248, 615, 327).pixels;
}

TEST(ValuesView, FollowsThePointerAChangeAndTheChosenBar) {
  EditorRun run;
  // Each cell is 32 pixels high with cell 15 at the top, so cell 5 starts at 32 * 10; its red bar
  // is 7 pixels further down.
  const int red_of_cell_5 = 32 * 10 + 7;
  run.Move(100, red_of_cell_5).Key('n').Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Colour Values . . .", 15));
    EXPECT_TRUE(ShowsText(m.graphics, 34, 27, "Colour 4", 15));
    EXPECT_TRUE(ShowsText(m.graphics, 35, 27, "Levels 0 to 63:   red  5   green 10   blue 58", 15));
  });
  // Bars start at x = 82 with one pixel for each level, so 82 + 40 sets red to 40. The check comes
  // before Release, while the button is still held.
  run.Press(100, red_of_cell_5).Move(82 + 40, red_of_cell_5).Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 35, 27, "Levels 0 to 63:   red 40   green 10   blue 58", 15))
        << "follows the drag at once";
  });
  run.Release().Move(37, 16).Check([](plat::Machine& m) {
    // The trailing blanks check that a longer text shown before is wiped.
    EXPECT_TRUE(ShowsText(m.graphics, 34, 27, "White (fixed)                 ", 15));
  });
  run.Move(300, 100).Check([](plat::Machine& m) {
    EXPECT_TRUE(
        ShowsText(m.graphics, 34, 27, "Point at a colour or choose a bar with Up or Down.", 15));
    EXPECT_TRUE(ShowsText(m.graphics, 35, 27, std::string(51, ' '), 15));
  });
  run.Ext(plat::scan::kUp);  // cell 2's blue bar
  run.Ext(plat::scan::kLeft).Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 34, 27, "Colour 1", 15)) << "the chosen bar's colour";
    EXPECT_TRUE(ShowsText(m.graphics, 35, 27, "Levels 0 to 63:   red  2   green  4   blue 60", 15));
  });
  // Undo takes back only the Left, bringing blue from 60 to 61. The pointer now stands on another
  // colour, but the chosen bar goes first.
  run.Key('\x1a').Move(37, 200).Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 35, 27, "Levels 0 to 63:   red  2   green  4   blue 61", 15))
        << "undo shows at once; the pointer no longer counts";
  });
  ASSERT_FALSE(run.Run());
}

TEST(ValuesView, SwitchingOffOrLeavingBringsTheHelpTextsBackAsTheyWere) {
  EditorRun run;
  std::vector<std::uint8_t> bars_topic, column_topic;
  run.Move(100, 200).Check([&](plat::Machine& m) { bars_topic = HelpRows(m); });
  run.Move(37, 200).Check([&](plat::Machine& m) { column_topic = HelpRows(m); });
  // The pointer changes topic while the view is on, so switching it off must bring up the column's
  // text, not the one that stood there when N was pressed.
  run.Move(100, 200).Key('n').Move(37, 200).Check(
      [&](plat::Machine& m) { EXPECT_NE(HelpRows(m), column_topic); });
  run.Key('n').Check([&](plat::Machine& m) { EXPECT_EQ(HelpRows(m), column_topic); });
  run.Move(100, 200).Check([&](plat::Machine& m) { EXPECT_EQ(HelpRows(m), bars_topic); });
  // Left on: the next entry starts with the help texts.
  run.Key('n').Key('a');
  ASSERT_TRUE(run.Run());
  // A second entry on the same fixture: the view was on when A left the editor and must not carry
  // over.
  run.Move(100, 200).Check([&](plat::Machine& m) { EXPECT_EQ(HelpRows(m), bars_topic); });
  ASSERT_FALSE(run.Run());
}

TEST(ValuesView, ShowsInPicksAndPanelsButOnlyNInTheCommandLoopSwitchesIt) {
  EditorRun run;
  // C is waiting for a cell here, so N is dropped and the view stays. After Esc the same key
  // reaches the command loop and switches it off.
  run.Move(37, 200).Key('n').Key('c').Key('n').Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Colour Values . . .", 15)) << "N while picking";
  });
  run.Key('\x1b').Key('n').Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 32, 27, "Colour Palette . . .", 15));
  });
  ASSERT_FALSE(run.Run());
}

// A line beyond the six bits (or the 32-bit range) is shown as it stands
// while the colour is the one it gives; once changed, the value Save writes.
TEST(ValuesView, PaletteFileShowsTheLineAsItStandsInTheFile) {
  EditorRun run;
  std::string bytes = "Test_palette\r\n";
  for (int k = 2; k <= 14; ++k)
    bytes += k == 5 ? " 99999999999 \r\n" : k == 6 ? "-1 \r\n" : " 0 \r\n";
  run.dir.Write("TEST.TNP", bytes);
  // CurPal must match what reading these lines gives, since the view shows the file's own text
  // only while the colour is unchanged.
  CurPal[5] = 2147483647;  // as the list holds the line
  CurPal[6] = -1;
  const int red_of = 32 * 10 + 7;  // cell 5
  run.Move(100, red_of).Key('n').Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 38, 27, "Palette file:     99999999999 (line 5)", 15));
  });
  // One cell up is cell 6. The blanks after the shorter text check that the end of the long number
  // is gone.
  run.Move(100, red_of - 32).Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 38, 27, "Palette file:     -1 (line 6)    ", 15));
  });
  run.Press(100, red_of).Move(82 + 40, red_of).Release().Check([](plat::Machine& m) {
    // Only the low six bits of each channel count once the colour is changed: 2147483647 gives
    // green 63 and blue 63, so with red at 40 the number is 40 + 16128 + 4128768 = 4144936.
    EXPECT_TRUE(ShowsText(m.graphics, 38, 27, "Palette file:     4144936 (line 5)", 15));
  });
  ASSERT_FALSE(run.Run());
}

TEST(ValuesView, EscReleasesTheChosenBarSoTheViewFollowsThePointer) {
  EditorRun run;
  run.Move(37, 16).Key('n').Ext(plat::scan::kUp).Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 34, 27, "Colour 1", 15));
  });
  // Moves by a single pixel within the white cell. If the bar were still chosen, the view would go
  // on showing "Colour 1".
  run.Key('\x1b').Move(37, 17).Check(
      [](plat::Machine& m) { EXPECT_TRUE(ShowsText(m.graphics, 34, 27, "White (fixed)", 15)); });
  ASSERT_FALSE(run.Run());
}

}  // namespace
