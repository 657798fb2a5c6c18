// A colour typed as #RRGGBB: for the chosen bar's colour or the one under
// the pointer, each value to the nearest level, Backspace and Esc, the fixed
// cells refused, and one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editor_fixture.h"
#include "platform/keyboard.h"

namespace {

using editor_test::EditorRun;
using editor_test::ShowsText;

int NearestLevel(int value) {
  return static_cast<int>(std::lround(value * 63.0 / 255.0));
}

void Type(EditorRun& run, const std::string& keys) {
  for (char c : keys) run.Key(c);
}

TEST(EditorTypedColour, SetsTheNearestLevelsOfTheChosenOrPointedColour) {
  const struct {
    const char* what;
    bool choose_bar;  // Up: cell 2's blue bar; else the pointer over cell 7
    std::string keys;
    int cell;
    int r, g, b;  // the 8-bit values meant; -1: the colour is unchanged
  } cases[] = {
      {"chosen bar", true, "#FF8000\r", 2, 0xFF, 0x80, 0x00},
      {"under the pointer, lower case", false, "#0a141e\r", 7, 0x0A, 0x14, 0x1E},
      {"every value", false, "#7F8081\r", 7, 0x7F, 0x80, 0x81},
      {"Backspace mends a digit", false, "#1234567\b8\r", 7, 0x12, 0x34, 0x58},
      {"five digits and Enter do nothing", false, "#12345\r", 7, -1, 0, 0},
      {"Esc drops it", false, "#123456\x1b\r", 7, -1, 0, 0},
      {"Backspace on the bare # ends it", false, "#\b123456\r", 7, -1, 0, 0},
  };
  for (const auto& c : cases) {
    EditorRun run;
    if (c.choose_bar)
      run.Ext(plat::scan::kUp);
    else
      run.Move(100, editor_test::CellMidY(c.cell));
    Type(run, c.keys);
    ASSERT_FALSE(run.Run()) << c.what;
    auto expected = editor_test::DistinctPalette();
    if (c.r >= 0)
      expected[c.cell] = plat::MakeColour(NearestLevel(c.r), NearestLevel(c.g), NearestLevel(c.b));
    EXPECT_EQ(CurPal, expected) << c.what;
    EXPECT_EQ(run.machine.graphics.Register(c.cell), CurPal[c.cell]) << c.what;
  }
}

TEST(EditorTypedColour, ThePromptShowsTheDigitsTheFixedCellsAreRefusedAndUndoTakesItBack) {
  EditorRun run;
  run.Move(100, editor_test::CellMidY(15)).Key('#').Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 5, 21, "White and black cannot be set.", 15));
  });
  run.Key('1').Key('2').Key('\r').Check([](plat::Machine&) {
    EXPECT_EQ(CurPal, editor_test::DistinctPalette()) << "nothing typed for white";
  });
  run.Key('A');  // with no colour being typed, A abandons
  ASSERT_TRUE(run.Run());

  EditorRun again;
  again.Move(100, editor_test::CellMidY(14)).Key('#').Key('c').Key('0').Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 5, 21, "Colour 13 as #RRGGBB, Enter sets it: #C0    ", 15));
  });
  Type(again, "FFEE\r");
  again.Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 5, 21, std::string(44, ' '), 15));
    EXPECT_EQ(CurPal[14], plat::MakeColour(NearestLevel(0xC0), 63, NearestLevel(0xEE)));
  });
  again.Key('\x1a');
  ASSERT_FALSE(again.Run());
  EXPECT_EQ(CurPal, editor_test::DistinctPalette()) << "one undo step";
}

}  // namespace
