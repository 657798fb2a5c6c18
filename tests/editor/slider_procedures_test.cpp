// Interpolate and Gamma in the running editor: the panels, Done and Cancel,
// the channel selection, the slider positions and the slider-click rule.
#include <gtest/gtest.h>

#include "editor/editor_screen.h"
#include "editor/slider_maths.h"
#include "editor_fixture.h"
#include "platform/keyboard.h"

namespace {

using editor::Levels;
using editor::SplitColour;
using editor_test::AllPixels;
using editor_test::EditorRun;
using editor_test::kMenuY;
using editor_test::ShowsText;
using Palette = std::array<ColourValue, 16>;

// Plays scripted keys and clicks through the editor and compares the screen, the colour registers
// and CurPal with worked-out values, for the Interpolate and Gamma panels. Key, Click, Ext and
// Check only queue steps; Run plays them in order, so whatever a Check refers to must live until
// then. Run gives true when the script leaves the editor with A, and false when it runs out with
// the editor still open. The starting palette, DistinctPalette, holds (k, 2k, 63 - k) at entry k,
// so a changed channel shows up against it.
struct PanelCase {
  char key;
  int x1, x2;     // the panel's boxes
  int letters_x;  // "R"; "G" and "B" follow 16 and 32 pixels on
  int cancel_x;   // "Cancel"
  int done_x;     // "Done"
  int knob_x;     // at s = 1
  int clear_top;  // the area erased at the end
  const char* prompt;
};

const PanelCase kPanels[] = {
    {'i', 392, 496, 420, 420, 428, 442, 345, "Interpolate - Use Slider - Done to end."},
    {'g', 328, 384, 332, 332, 340, 354, 336, "Change Gamma - Use Slider - Done to end."},
};

// The text as the font draws it with its top left at pixel (x, y).
::testing::AssertionResult TextAtPixel(const plat::GraphicsScreen& g, int x, int y,
                                       std::string_view text) {
  // Panel text need not stand on the 8-pixel character grid (x = 420 is no multiple of 8), so the
  // text is drawn at row 1, column 1 of a blank screen, whose top left is pixel (0, 0), and
  // compared from there.
  plat::GraphicsScreen reference;
  reference.PrintText(1, 1, text, 15);
  for (int dy = 0; dy < 8; ++dy)
    for (int dx = 0; dx < 8 * static_cast<int>(text.size()); ++dx)
      if (g.Pixel(x + dx, y + dy) != reference.Pixel(dx, dy))
        return ::testing::AssertionFailure()
               << "'" << text << "' differs at (" << x + dx << ", " << y + dy << ")";
  return ::testing::AssertionSuccess();
}

// Checks the four edges only; what stands inside the box is left to the caller.
void ExpectOutline(const plat::GraphicsScreen& g, int x1, int y1, int x2, int y2, int attr) {
  EXPECT_TRUE(AllPixels(g, x1, y1, x2, y1, attr)) << x1 << ", " << y1;
  EXPECT_TRUE(AllPixels(g, x1, y2, x2, y2, attr)) << x1 << ", " << y2;
  EXPECT_TRUE(AllPixels(g, x1, y1, x1, y2, attr)) << x1 << ", " << y1;
  EXPECT_TRUE(AllPixels(g, x2, y1, x2, y2, attr)) << x2 << ", " << y1;
}

// Levels between black in cell 1 and white in cell 15, 14 steps apart, rounded down: entry 2 gets
// 63 / 14 = 4, entry 8 gets 31 and entry 14 gets 58. Entries 0, 1 and 15 stay zero, and since
// whole palettes are compared, CurPal must hold zero there too, even for white.
Palette GreyRamp() {
  Palette pal{};
  for (int k = 2; k <= 14; ++k) {
    const int v = 63 * (k - 1) / 14;
    pal[k] = plat::MakeColour(v, v, v);
  }
  return pal;
}

TEST(SliderProcedures, PanelsAreDrawnToThePixelAndErasedAtTheEnd) {
  for (const PanelCase& p : kPanels) {
    EditorRun run;
    run.Key(p.key).ClickCell(3).ClickCell(12).Check([&](plat::Machine& m) {
      const auto& g = m.graphics;
      const int button_x1 = p.key == 'i' ? 392 : 328;
      EXPECT_TRUE(AllPixels(g, button_x1, 456, p.x2, 456, 15)) << "button highlighted";
      ExpectOutline(g, p.x1, 345, p.x2, 368, 1);
      ExpectOutline(g, p.x1, 377, p.x2, 400, 1);
      ExpectOutline(g, p.x1, 409, p.x2, 432, 1);
      ExpectOutline(g, p.x1, 440, p.x2, 450, 1);
      // The knob is two pixels wide and fills the height between the slider box's edges at 440 and
      // 450; the next check finds the pixel to its right empty.
      EXPECT_TRUE(AllPixels(g, p.knob_x, 441, p.knob_x + 1, 449, 15)) << "knob at s = 1";
      EXPECT_EQ(g.Pixel(p.knob_x + 2, 445), 0);
      EXPECT_TRUE(TextAtPixel(g, p.done_x, 416, "Done"));
      EXPECT_TRUE(TextAtPixel(g, p.cancel_x, 384, "Cancel"));
      EXPECT_TRUE(TextAtPixel(g, p.letters_x, 352, "R"));
      EXPECT_TRUE(TextAtPixel(g, p.letters_x + 16, 352, "G"));
      EXPECT_TRUE(TextAtPixel(g, p.letters_x + 32, 352, "B"));
      for (int i = 0; i < 3; ++i) {
        // Each toggle box starts 8 pixels after its letter's left edge: with "R" at 420 the boxes
        // start at 428, 444 and 460.
        const int x = p.letters_x + 8 + 16 * i;
        EXPECT_TRUE(AllPixels(g, x, 352, x + 5, 358, 15)) << "toggle " << i;
      }
      EXPECT_TRUE(ShowsText(g, 5, 21, p.prompt, 15));
      EXPECT_EQ(g.Pixel(8, editor_test::CellMidY(3)), 15) << "the picks stay marked";
    });
    run.Key('d');
    ASSERT_FALSE(run.Run());
    const auto& g = run.machine.graphics;
    // The erased area ends at 455, one row above the menu button's top edge at 456, which must
    // survive and go back to colour 1.
    EXPECT_TRUE(AllPixels(g, p.x1, p.clear_top, p.x2, 455, 0)) << p.key;
    EXPECT_TRUE(AllPixels(g, p.x1, 456, p.x2, 456, 1)) << "button released";
    EXPECT_TRUE(AllPixels(g, 160, 32, 639, 39, 0)) << "prompt blank";
    EXPECT_EQ(g.Pixel(8, editor_test::CellMidY(3)), 0) << "marks cleared";
    EXPECT_TRUE(run.machine.mouse.pointer_shown());
  }
}

TEST(SliderProcedures, InterpolateBlackToWhiteIsAGreyRampAndDoneKeepsIt) {
  EditorRun run;
  run.Click(editor_test::kInterpolateX, kMenuY).ClickCell(1).ClickCell(15);
  // Runs after the second pick and before any slider move, so the ramp must come from opening the
  // panel at s = 1.
  run.Check([](plat::Machine& m) {
    EXPECT_EQ(CurPal, GreyRamp()) << "applied as soon as the panel opens";
    for (int k = 2; k <= 14; ++k) EXPECT_EQ(m.graphics.Register(k), CurPal[k]) << k;
  });
  run.Click(440, 420);  // Done
  ASSERT_FALSE(run.Run());
  EXPECT_EQ(CurPal, GreyRamp());
}

TEST(SliderProcedures, CancelAfterManyMovesRestoresColoursAndRegisters) {
  struct Case {
    char key;
    int first, second;
    int slider_x, toggle_green_x, cancel_x;
    bool cancel_by_key;
  };
  const Case cases[] = {
      {'i', 3, 12, 400, 446, 440, false},
      {'i', 13, 1, 480, 446, 440, true},
      {'g', 12, 3, 336, 358, 350, false},
      {'g', 15, 1, 380, 358, 350, true},
  };
  for (const Case& c : cases) {
    EditorRun run;
    run.Key(c.key).ClickCell(c.first).ClickCell(c.second);
    // Moves the slider by keys and by a click, then switches red and green off so that the next
    // moves act on blue alone, and ends with red on again. Cancel must put back all channels,
    // whatever is selected at that moment.
    run.Key('+').Key('+').Key('+').Ext(plat::scan::kUp).Click(c.slider_x, 445);
    run.Key('r').Click(c.toggle_green_x, 355).Key('-').Ext(plat::scan::kLeft);
    run.Ext(plat::scan::kRight).Ext(plat::scan::kDown).Key('R');
    // Without this check the test would also pass if none of the moves had any effect.
    run.Check([&](plat::Machine&) {
      EXPECT_NE(CurPal, editor_test::DistinctPalette()) << "the moves changed colours";
    });
    if (c.cancel_by_key)
      run.Key('\x1b');
    else
      run.Click(c.cancel_x, 390);
    ASSERT_FALSE(run.Run());
    EXPECT_EQ(CurPal, editor_test::DistinctPalette()) << c.key << " " << c.first;
    // The registers are what the screen shows, so restoring CurPal alone would not be enough.
    for (int k = 2; k <= 14; ++k)
      EXPECT_EQ(run.machine.graphics.Register(k), CurPal[k]) << c.key << " register " << k;
  }
}

TEST(SliderProcedures, AChannelThatIsOffKeepsItsValueThroughSliderMoves) {
  EditorRun run;
  // The panel opens with red on and has already changed it, so R must bring red back to its old
  // level as well as shield it from the later moves. The click at 470 gives s = (470 - 394) / 48,
  // about 1.58.
  run.Key('i').ClickCell(1).ClickCell(15).Key('R').Key('+').Key('+').Click(470, 445).Key('D');
  ASSERT_FALSE(run.Run());
  const Palette old = editor_test::DistinctPalette();
  for (int k = 2; k <= 14; ++k) {
    const Levels now = SplitColour(CurPal[k]), before = SplitColour(old[k]);
    EXPECT_EQ(now.red, before.red) << k;
    EXPECT_NE(now.green, before.green) << k;
    // Black and white have equal levels in each channel, so the channels still switched on must
    // come out equal.
    EXPECT_EQ(now.green, now.blue) << k;
  }
}

TEST(SliderProcedures, ChannelSelectionIsSharedAndEntryResetsSlidersAndChannels) {
  EditorRun run;
  // Gamma turns blue off; Interpolate then opens with blue still off.
  run.Key('g').ClickCell(3).ClickCell(12).Key('b').Key('d');
  run.Key('i').ClickCell(1).ClickCell(15).Check([](plat::Machine& m) {
    EXPECT_TRUE(AllPixels(m.graphics, 428, 352, 433, 358, 15));
    EXPECT_TRUE(AllPixels(m.graphics, 444, 352, 449, 358, 15));
    EXPECT_TRUE(AllPixels(m.graphics, 460, 352, 465, 358, 1)) << "blue off";
    // Gamma was closed at s = 1, where it changes nothing, so blue still has its starting level 63
    // - k.
    for (int k = 2; k <= 14; ++k) EXPECT_EQ(SplitColour(CurPal[k]).blue, 63 - k) << k;
  });
  run.Click(490, 445).Key('d');  // s = 2, kept between uses
  run.Key('i').ClickCell(1).ClickCell(15).Check([](plat::Machine& m) {
    EXPECT_FLOAT_EQ(InterpolateSlider, 2.0f);
    EXPECT_TRUE(AllPixels(m.graphics, 490, 441, 491, 449, 15)) << "knob where it was left";
  });
  run.Key('d').Key('a');
  ASSERT_TRUE(run.Run());

  // The next entry starts from the middle with every channel on.
  run.Check([](plat::Machine&) {
    // Queued for the second Run, after A has ended the first, so it sees the values as the new
    // entry set them.
    EXPECT_FLOAT_EQ(InterpolateSlider, 1.0f);
    EXPECT_FLOAT_EQ(GammaSlider, 1.0f);
  });
  run.Key('i').ClickCell(1).ClickCell(15).Check([](plat::Machine& m) {
    EXPECT_TRUE(AllPixels(m.graphics, 460, 352, 465, 358, 15)) << "blue on again";
    // Both ends are fixed colours, so the ramp does not depend on what the earlier uses left in
    // the palette; it needs s = 1 and all three channels on.
    EXPECT_EQ(CurPal, GreyRamp());
  });
  run.Key('d').Key('a');
  ASSERT_TRUE(run.Run());
}

TEST(SliderProcedures, ASliderClickAtTheLastClickedXDoesNotMoveTheKnob) {
  EditorRun run;
  const auto expect_s = [&](float s, int knob_x) {
    // Captures by value because s and knob_x are gone by the time Run plays the check.
    run.Check([=](plat::Machine& m) {
      EXPECT_FLOAT_EQ(InterpolateSlider, s);
      EXPECT_TRUE(AllPixels(m.graphics, knob_x, 441, knob_x + 1, 449, 15)) << knob_x;
      EXPECT_TRUE(AllPixels(m.graphics, 394, 445, knob_x - 1, 445, 0)) << "old knob erased";
    });
  };
  run.Key('i').ClickCell(2).ClickCell(14);
  run.Click(420, 445);
  // The knob stands at x = 394 + 48 s, so a click at 420 gives s = 26 / 48, and s = 2 is at 490.
  expect_s(26.0f / 48, 420);
  // Each key press adds 1 / 48, one pixel, without changing the last clicked x, which stays 420
  // while the knob goes to 422.
  run.Key('+').Key('+');
  expect_s(26.0f / 48 + 2.0f / 48, 422);
  run.Click(420, 445);  // the same x as the last click
  expect_s(26.0f / 48 + 2.0f / 48, 422);
  run.Click(421, 445);
  expect_s(27.0f / 48, 421);
  // Unclamped, 494 would give 100 / 48, about 2.08.
  run.Click(494, 445);  // beyond s = 2 near the right end: clamped
  expect_s(2.0f, 490);
  run.Key('+');
  expect_s(2.0f, 490);
  run.Key('d');
  ASSERT_FALSE(run.Run());
}

TEST(SliderProcedures, GammaRangeIsClampedToTheColourCells) {
  EditorRun run;
  // At s = 1 nothing changes.
  run.Key('g').ClickCell(2).ClickCell(14).Check(
      [](plat::Machine&) { EXPECT_EQ(CurPal, editor_test::DistinctPalette()); });
  run.Key('d');
  // Cells 14 and 15: only cell 14 is bent.
  run.Key('g').ClickCell(14).ClickCell(15);
  // Thirty presses are enough to bring s from 1 down to 0.
  for (int i = 0; i < 30; ++i) run.Key('-');
  run.Key('d');
  ASSERT_FALSE(run.Run());
  EXPECT_FLOAT_EQ(GammaSlider, 0.0f);
  Palette expected = editor_test::DistinctPalette();
  // The expected colour uses the editor's own exponent and level functions, so this checks which
  // cells are bent, not the curve itself. Cell 14 starts as (14, 28, 49).
  const long double e = editor::SliderExponent(0.0f);
  expected[14] = plat::MakeColour(editor::GammaLevel(14, e), editor::GammaLevel(28, e),
                                  editor::GammaLevel(49, e));
  EXPECT_EQ(CurPal, expected);
  EXPECT_NE(expected[14], editor_test::DistinctPalette()[14]);
}

TEST(SliderProcedures, NeighboursAndEscapeCloseAtOnceWithThePointerShown) {
  EditorRun run;
  // Cells 5 and 6 have no cell between them to fill, so the second pick ends the command without
  // opening a panel.
  run.Key('i').ClickCell(5).ClickCell(6).Check([](plat::Machine& m) {
    EXPECT_TRUE(m.mouse.pointer_shown());
    EXPECT_TRUE(AllPixels(m.graphics, 392, 345, 496, 455, 0)) << "no panel";
    EXPECT_TRUE(AllPixels(m.graphics, 392, 456, 496, 456, 1));
  });
  run.Key('i').ClickCell(5).Key('\x1b').Check(
      [](plat::Machine& m) { EXPECT_TRUE(m.mouse.pointer_shown()); });
  run.Key('g').Key('\x1b').Check([](plat::Machine& m) { EXPECT_TRUE(m.mouse.pointer_shown()); });
  run.Key('a');
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(CurPal, editor_test::DistinctPalette());
}

}  // namespace
