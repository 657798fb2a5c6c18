// Editing from the keyboard in the running editor: choosing bars with Up
// and Down and their mark, the level keys and typed levels, the fixed bars,
// and a keyboard change drawn as a bar drag draws it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/keyboard.h"

namespace {

using editor_test::AllPixels;
using editor_test::EditorRun;
using editor_test::ShowsText;

constexpr int kRestX = 170;  // no help topic here
constexpr int kRestY = 300;
constexpr int kUp = plat::scan::kUp;
constexpr int kDown = plat::scan::kDown;

struct Shot {
  std::vector<std::uint8_t> pixels;
  std::array<ColourValue, 16> registers{};
  std::array<ColourValue, 16> pal{};
};

EditorRun& Capture(EditorRun& run, Shot& shot) {
  return run.Move(kRestX, kRestY).Check([&shot](plat::Machine& m) {
    shot.pixels = m.graphics.Capture(0, 0, 639, 479).pixels;
    shot.registers = m.graphics.registers();
    shot.pal = CurPal;
  });
}

// The top of the bar the mark points at (found by its tip at x 147), or -1.
int MarkedBarTop(const std::vector<std::uint8_t>& pixels) {
  for (int y = 0; y < 480; ++y)
    if (pixels[y * 640 + 147] == 15) return y - 2;
  return -1;
}

// Pixels that differ between two screens outside the strip x 146..151.
int DifferencesBesideTheMarkStrip(const Shot& a, const Shot& b) {
  int n = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if ((x < 146 || x > 151) && a.pixels[y * 640 + x] != b.pixels[y * 640 + x]) ++n;
  return n;
}

TEST(EditorKeyboard, UpAndDownWalkTheBarsInScreenOrder) {
  const struct {
    std::vector<int> keys;
    int bar_top;
  } cases[] = {
      {{kDown}, 37},                      // cell 14's red bar: white's cannot change
      {{kDown, kDown}, 45},               // cell 14's green bar
      {{kDown, kUp}, 21},                 // white's blue bar, reached on purpose
      {{kUp}, 437},                       // cell 2's blue bar: black's cannot change
      {{kUp, kUp}, 429},                  // cell 2's green bar
      {{kUp, kDown}, 453},                // black's red bar
      {{kDown, kUp, kUp, kUp, kUp}, 5},   // held at the top
      {{kUp, kDown, kDown, kDown}, 469},  // held at the bottom
  };
  for (const auto& c : cases) {
    EditorRun run;
    Shot before, after;
    Capture(run, before);
    for (int key : c.keys) run.Ext(static_cast<std::uint8_t>(key));
    Capture(run, after);
    ASSERT_FALSE(run.Run());
    EXPECT_EQ(MarkedBarTop(before.pixels), -1) << "nothing marked before an arrow key";
    EXPECT_EQ(MarkedBarTop(after.pixels), c.bar_top) << c.keys.size() << " keys";
    EXPECT_EQ(DifferencesBesideTheMarkStrip(before, after), 0) << "the mark covers nothing";
    EXPECT_EQ(after.pal, before.pal);
  }
}

TEST(EditorKeyboard, TheMarkFollowsTheChosenBarAlone) {
  EditorRun run;
  Shot one, other;
  run.Ext(kDown).Ext(kUp).Ext(kUp);
  Capture(run, one);
  run.Ext(kDown).Ext(kDown).Ext(kDown);
  Capture(run, other);
  ASSERT_FALSE(run.Run());
  int white = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 146; x <= 151; ++x) white += other.pixels[y * 640 + x] == 15;
  EXPECT_EQ(MarkedBarTop(other.pixels), 45);  // cell 14's green bar
  EXPECT_EQ(white, 1 + 3 + 5 + 7) << "one triangle; the old mark is gone";
  EXPECT_EQ(MarkedBarTop(one.pixels), 13);
}

// Cell 2's blue bar is at 61 (entry 2 is (2, 4, 61)).
TEST(EditorKeyboard, LevelKeysAndTypedLevelsOnTheChosenBar) {
  using Key = std::string;  // one character, or zero and a scan code
  const auto ext = [](std::uint8_t code) { return Key{'\0', static_cast<char>(code)}; };
  const Key right = ext(plat::scan::kRight), left = ext(plat::scan::kLeft);
  const Key page_up = ext(plat::scan::kPageUp), page_down = ext(plat::scan::kPageDown);
  const Key home = ext(plat::scan::kHome), end = ext(plat::scan::kEnd);
  const struct {
    const char* what;
    std::vector<Key> keys;
    int blue;
  } cases[] = {
      {"Right", {right}, 62},
      {"Right held at 63", {right, right, right}, 63},
      {"Left", {left}, 60},
      {"Page Down", {page_down}, 53},
      {"Page Up held at 63", {page_up}, 63},
      {"Page Down twice and Page Up", {page_down, page_down, page_up}, 53},
      {"Home", {home}, 0},
      {"Home and Left held at 0", {home, left}, 0},
      {"End", {home, end}, 63},
      {"7 Enter", {"7", "\r"}, 7},
      {"63 Enter", {"6", "3", "\r"}, 63},
      {"0 Enter", {"0", "\r"}, 0},
      {"64 Enter is refused", {"6", "4", "\r"}, 61},
      {"100 Enter is refused", {"1", "0", "0", "\r"}, 61},
      {"a fourth digit is not taken", {"1", "2", "3", "4", "\r"}, 61},
      {"Backspace", {"1", "\b", "5", "\r"}, 5},
      {"Esc drops the digits", {"9", "\x1b", "\r"}, 61},
      {"Up drops the digits", {"9", ext(kUp), ext(kDown), "\r"}, 61},
      {"digits without Enter", {"9"}, 61},
  };
  for (const auto& c : cases) {
    EditorRun run;
    run.Ext(kUp);
    for (const Key& k : c.keys) {
      if (k.size() == 2)
        run.Ext(static_cast<std::uint8_t>(k[1]));
      else
        run.Key(k[0]);
    }
    ASSERT_FALSE(run.Run()) << c.what;
    EXPECT_EQ(CurPal[2], plat::MakeColour(2, 4, c.blue)) << c.what;
    EXPECT_EQ(run.machine.graphics.Register(2), CurPal[2]) << c.what;
    EXPECT_EQ(CurPal[3], editor_test::DistinctPalette()[3]) << c.what;
  }
}

TEST(EditorKeyboard, TypedDigitsAndRefusalsShowOnThePromptLineUntilTheNextKey) {
  EditorRun run;
  run.Ext(kUp).Ext(kUp);  // cell 2's green bar
  run.Key('4').Key('2').Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 5, 21, "New level (0 to 63), Enter sets it: 42", 15));
  });
  run.Key('\r').Check([](plat::Machine& m) {
    EXPECT_TRUE(AllPixels(m.graphics, 160, 32, 639, 39, 0)) << "prompt blank once set";
    EXPECT_EQ(CurPal[2], plat::MakeColour(2, 42, 61));
  });
  run.Key('7').Key('0').Key('\r').Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 5, 21, "Level 70 refused: levels go from 0 to 63.", 15));
    EXPECT_EQ(CurPal[2], plat::MakeColour(2, 42, 61));
  });
  run.Key('c').Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 5, 21, "Choose the colour you want to copy.         ", 15))
        << "the command's prompt alone";
  });
  ASSERT_FALSE(run.Run());
}

TEST(EditorKeyboard, AKeyboardChangeDrawsAndProgramsAsABarDragToTheSameLevel) {
  Shot dragged, keyed;
  {
    EditorRun run;
    const int green_of_cell_10 = 32 * 5 + 13 + 2;
    run.Press(82 + 10, green_of_cell_10).Move(82 + 44, green_of_cell_10).Release();
    Capture(run, dragged);
    ASSERT_FALSE(run.Run());
  }
  {
    EditorRun run;
    for (int i = 0; i < 14; ++i) run.Ext(kDown);  // bar 16: cell 10's green bar
    run.Key('4').Key('4').Key('\r');
    Capture(run, keyed);
    ASSERT_FALSE(run.Run());
  }
  EXPECT_EQ(keyed.pal, dragged.pal);
  EXPECT_EQ(keyed.pal[10], plat::MakeColour(10, 44, 53));
  EXPECT_EQ(keyed.registers, dragged.registers);
  EXPECT_EQ(DifferencesBesideTheMarkStrip(keyed, dragged), 0);
  EXPECT_EQ(MarkedBarTop(keyed.pixels), 32 * 5 + 13);
}

TEST(EditorKeyboard, TheFixedBarsCannotBeChanged) {
  EditorRun run;
  Shot before, white, black;
  Capture(run, before);
  run.Ext(kDown).Ext(kUp).Ext(kUp).Ext(kUp);  // white's red bar, reached on purpose
  run.Ext(plat::scan::kLeft).Ext(plat::scan::kHome).Key('5').Key('\r');
  Capture(run, white);
  run.Ext(kDown).Ext(kDown).Ext(plat::scan::kPageDown);  // white's blue bar
  for (int i = 0; i < 45; ++i) run.Ext(kDown);           // down to black's blue bar
  run.Ext(plat::scan::kRight).Ext(plat::scan::kEnd).Key('9').Key('\r');
  Capture(run, black);
  ASSERT_FALSE(run.Run());
  EXPECT_EQ(white.pal, before.pal);
  EXPECT_EQ(black.pal, before.pal);
  EXPECT_EQ(DifferencesBesideTheMarkStrip(before, white), 0) << "bars and prompt unchanged";
  EXPECT_EQ(DifferencesBesideTheMarkStrip(before, black), 0);
  EXPECT_EQ(MarkedBarTop(black.pixels), 469);
}

// Esc with no digits releases the bar; a level key with none chosen chooses
// colour 13's red bar (entry 14 is (14, 28, 49)) and then acts on it.
TEST(EditorKeyboard, EscReleasesTheBarAndALevelKeyChoosesTheFirstChangeableBar) {
  const auto key = [](std::uint8_t code) { return code; };
  const struct {
    std::uint8_t key;
    int red_of_14;
  } cases[] = {{key(plat::scan::kRight), 15},   {key(plat::scan::kLeft), 13},
               {key(plat::scan::kPageDown), 6}, {key(plat::scan::kEnd), 63},
               {key(plat::scan::kHome), 0},     {key(plat::scan::kPageUp), 22}};
  for (const auto& c : cases) {
    EditorRun run;
    Shot released, stepped;
    run.Ext(kUp).Key('\x1b');
    Capture(run, released);
    run.Ext(c.key);
    Capture(run, stepped);
    ASSERT_FALSE(run.Run());
    EXPECT_EQ(MarkedBarTop(released.pixels), -1) << "Esc took the mark away";
    EXPECT_EQ(released.pal, editor_test::DistinctPalette());
    EXPECT_EQ(MarkedBarTop(stepped.pixels), 37) << int{c.key};
    EXPECT_EQ(CurPal[14], plat::MakeColour(c.red_of_14, 28, 49)) << int{c.key};
    EXPECT_EQ(CurPal[2], editor_test::DistinctPalette()[2]);
  }
}

TEST(EditorKeyboard, ARefusedLevelStaysTypedForBackspace) {
  EditorRun run;
  run.Ext(kUp).Key('7').Key('0').Key('\r').Key('\b').Check([](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 5, 21, "New level (0 to 63), Enter sets it: 7       ", 15));
  });
  run.Key('\r');
  ASSERT_FALSE(run.Run());
  EXPECT_EQ(CurPal[2], plat::MakeColour(2, 4, 7));
}

}  // namespace
