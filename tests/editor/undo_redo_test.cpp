// Undo and redo in the running editor: every kind of edit undone and
// redone against the screens captured at each step, the step rules, the
// saved file after undo and redo, and the keys that commands keep to
// themselves.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/palette_file.h"
#include "editor_fixture.h"
#include "platform/keyboard.h"

namespace {

using editor_test::CellMidY;
using editor_test::EditorRun;
using editor_test::kColumnX;
using editor_test::kMenuY;
using Palette = std::array<ColourValue, 16>;

constexpr char kUndo = '\x1a';
constexpr char kRedo = '\x19';
// A spot with no help topic, where every screen is captured.
constexpr int kRestX = 170;
constexpr int kRestY = 300;

// What the user sees: the pixels and the palette registers.
struct Shot {
  std::vector<std::uint8_t> pixels;
  std::array<ColourValue, 16> registers{};
  Palette pal{};
  bool operator==(const Shot&) const = default;
};

// Moves to the resting spot and captures the screen there into `shot`.
EditorRun& Capture(EditorRun& run, Shot& shot) {
  return run.Move(kRestX, kRestY).Check([&shot](plat::Machine& m) {
    shot.pixels = m.graphics.Capture(0, 0, 639, 479).pixels;
    shot.registers = m.graphics.registers();
    shot.pal = CurPal;
  });
}

int RedBarY(int cell) {
  return 32 * (15 - cell) + 7;
}

void BarDrag(EditorRun& run) {
  run.Press(82 + 20, RedBarY(10)).Move(82 + 35, RedBarY(10)).Move(82 + 44, RedBarY(10)).Release();
}
void ColourMove(EditorRun& run) {
  run.Press(kColumnX, CellMidY(5)).Move(kColumnX, CellMidY(7)).Move(kColumnX, CellMidY(9));
  run.Release();
}
void CopyCell3(EditorRun& run) {
  run.Key('c').ClickCell(3);  // enables the Paste label, which undo leaves
}
void PasteEdit(EditorRun& run) {
  run.Click(editor_test::kPasteX, kMenuY).ClickCell(8);
}
void FlipEdit(EditorRun& run) {
  run.Click(editor_test::kFlipX, kMenuY).ClickCell(4).ClickCell(10);
}
void InterpolateEdit(EditorRun& run) {
  run.Key('i').ClickCell(2).ClickCell(9).Ext(plat::scan::kRight).Click(470, 445).Key('d');
}
void GammaEdit(EditorRun& run) {
  run.Key('g').ClickCell(3).ClickCell(12).Click(340, 445).Click(356, 420);  // slider, Done
}
// The blue bar of cell 2 (the first Up), chosen before the first capture;
// then three quick presses, which make one step.
void ChooseBlueOfCell2(EditorRun& run) {
  run.Ext(plat::scan::kUp);
}
void KeyboardEdit(EditorRun& run) {
  run.Ext(plat::scan::kRight).Ext(plat::scan::kPageDown).Ext(plat::scan::kLeft);
}
void TypedEdit(EditorRun& run) {
  run.Key('1').Key('7').Key('\r');
}

TEST(EditorUndo, EveryKindOfEditUndoneAndRedoneToTheCapturedScreens) {
  const struct {
    const char* what;
    std::function<void(EditorRun&)> setup;
    std::function<void(EditorRun&)> edit;
  } cases[] = {
      {"bar drag", nullptr, BarDrag},
      {"colour move", nullptr, ColourMove},
      {"Paste", CopyCell3, PasteEdit},
      {"Flip", nullptr, FlipEdit},
      {"Interpolate", nullptr, InterpolateEdit},
      {"Gamma", nullptr, GammaEdit},
      {"arrow keys", ChooseBlueOfCell2, KeyboardEdit},
      {"typed level", ChooseBlueOfCell2, TypedEdit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    Shot before, after, undone, redone, undone_again, redone_by_shift_z;
    if (c.setup) c.setup(run);
    Capture(run, before);
    c.edit(run);
    Capture(run, after);
    run.Key(kUndo);
    Capture(run, undone);
    run.Key(kRedo);
    Capture(run, redone);
    run.Key(kUndo);
    Capture(run, undone_again);
    run.Ext(plat::scan::kCtrlShiftZ);
    Capture(run, redone_by_shift_z);
    ASSERT_FALSE(run.Run());
    ASSERT_FALSE(before.pixels.empty());
    EXPECT_NE(after.pal, before.pal) << "the edit changed the palette";
    EXPECT_NE(after.registers, before.registers);
    EXPECT_TRUE(undone == before) << "one undo is the whole edit";
    EXPECT_TRUE(redone == after);
    EXPECT_TRUE(undone_again == before);
    EXPECT_TRUE(redone_by_shift_z == after);
  }
}

TEST(EditorUndo, CancelledCommandsAndCopyAddNoStep) {
  EditorRun run;
  Shot opened, dragged, once, twice;
  run.Key('c').ClickCell(6);  // Paste enabled in every captured screen
  Capture(run, opened);
  BarDrag(run);
  Capture(run, dragged);
  run.Key('c').ClickCell(6);                                  // Copy
  run.Key('f').ClickCell(4).Key('\x1b');                      // Flip, Esc at the second pick
  run.Key('i').ClickCell(2).ClickCell(12).Key('+').Key('c');  // Interpolate moved, cancelled
  run.Key('g').ClickCell(3).ClickCell(9).Click(340, 445).Click(356, 388);  // Gamma, Cancel
  run.Press(82 + 20, RedBarY(7)).Release();    // a bar pressed at its own level
  run.Press(kColumnX, CellMidY(6)).Release();  // a colour dropped where it started
  run.Key(kUndo);
  Capture(run, once);
  run.Key(kUndo);
  Capture(run, twice);
  // The bar of cell 7 was pressed at level 20: set it there first so that
  // the press changes nothing.
  Palette pal = editor_test::DistinctPalette();
  pal[7] = plat::MakeColour(20, 14, 56);
  CurPal = pal;
  ASSERT_FALSE(run.Run());
  EXPECT_TRUE(once.pal == opened.pal) << "the drag was the only step";
  EXPECT_TRUE(once == opened);
  EXPECT_TRUE(twice == opened) << "nothing before the opened palette";
  EXPECT_NE(dragged.pal, opened.pal);
}

TEST(EditorUndo, AChangeAfterUndoDropsTheRedoSteps) {
  EditorRun run;
  Shot first, third, redone;
  BarDrag(run);
  Capture(run, first);
  FlipEdit(run);
  run.Key(kUndo);
  ColourMove(run);
  Capture(run, third);
  run.Key(kRedo);
  Capture(run, redone);
  run.Key(kUndo);
  ASSERT_FALSE(run.Run());
  EXPECT_TRUE(redone == third) << "nothing to redo after the new change";
  for (int k = 2; k <= 14; ++k) EXPECT_EQ(CurPal[k], first.pal[k]) << "entry " << k;
}

TEST(EditorUndo, KeyboardChangesMergeOnlyOnOneBarWithinASecond) {
  EditorRun run;
  Shot merged, two_bars, apart, opened;
  ChooseBlueOfCell2(run);  // entry 2 is (2, 4, 61)
  run.Ext(plat::scan::kLeft).Ext(plat::scan::kLeft);
  run.script().Wait(1100);
  run.Ext(plat::scan::kLeft);                       // more than a second later: a step of its own
  run.Ext(plat::scan::kUp).Ext(plat::scan::kLeft);  // the green bar: another
  run.Key(kUndo);
  Capture(run, two_bars);
  run.Key(kUndo);
  Capture(run, apart);
  run.Key(kUndo);
  Capture(run, merged);
  run.Key(kUndo);
  Capture(run, opened);
  ASSERT_FALSE(run.Run());
  EXPECT_EQ(two_bars.pal[2], plat::MakeColour(2, 4, 58));
  EXPECT_EQ(apart.pal[2], plat::MakeColour(2, 4, 59));
  EXPECT_EQ(merged.pal[2], plat::MakeColour(2, 4, 61)) << "the two quick presses were one step";
  EXPECT_TRUE(opened == merged) << "nothing before the opened palette";
}

TEST(EditorUndo, QuickKeysThatEndWhereTheyBeganLeaveNoStepAndKeepTheOpenedPalette) {
  EditorRun run;
  Shot back, undone, redone;
  ChooseBlueOfCell2(run);  // entry 2 is (2, 4, 61)
  run.Ext(plat::scan::kLeft).Ext(plat::scan::kRight);
  Capture(run, back);
  run.script().Wait(1100);
  run.Ext(plat::scan::kLeft).Key(kUndo).Key(kUndo);
  Capture(run, undone);
  run.Key(kRedo);
  Capture(run, redone);
  ASSERT_FALSE(run.Run());
  EXPECT_EQ(back.pal[2], plat::MakeColour(2, 4, 61));
  EXPECT_TRUE(undone == back) << "the opened palette was not replaced by a merge";
  EXPECT_EQ(redone.pal[2], plat::MakeColour(2, 4, 60)) << "the first redo is the last Left";
}

TEST(EditorUndo, SaveWritesThePaletteAsItStandsAfterUndoAndRedo) {
  EditorRun run;
  Shot kept;
  BarDrag(run);
  FlipEdit(run);
  GammaEdit(run);
  ColourMove(run);
  run.Key(kUndo).Key(kUndo).Key(kUndo).Key(kRedo);  // back to after Flip
  Capture(run, kept);
  run.Key('s');
  ASSERT_TRUE(run.Run());
  PalColours colours{};
  for (int k = 2; k <= 14; ++k) colours[k - 2] = kept.pal[k];
  EXPECT_EQ(run.dir.Read("TEST.TNP"), PalFileBytes("Test_palette", colours));
  // After Flip and the drag, not the opened palette nor the last edit.
  EXPECT_NE(kept.pal, editor_test::DistinctPalette());
  EXPECT_EQ(kept.pal[10], editor_test::DistinctPalette()[4]) << "Flip of 4..10 kept";
}

TEST(EditorUndo, AbandonAfterUndoWritesNothing) {
  EditorRun run;
  BarDrag(run);
  run.Key(kUndo).Key(kRedo).Key('a');
  ASSERT_TRUE(run.Run());
  EXPECT_FALSE(run.dir.Exists("TEST.TNP"));
}

TEST(EditorUndo, KeysWaitingForAColourOrInAPanelAreTheCommandsOwn) {
  EditorRun run;
  Shot dragged, in_panel, after_done, undone;
  BarDrag(run);
  Capture(run, dragged);
  // While picking: the undo, redo and editing keys are dropped.
  run.Key('c').Key(kUndo).Ext(plat::scan::kUp).Key('n').Key('\x1b');
  run.Key('f').ClickCell(5).Key(kUndo).Key(kRedo).Key('\x1b');
  // In the panel: the same keys change nothing but the panel's own.
  run.Key('i').ClickCell(2).ClickCell(12).Key('+');
  Capture(run, in_panel);
  run.Key(kUndo).Key(kRedo).Key('n').Key('5').Key('\r').Ext(plat::scan::kCtrlShiftZ);
  run.Key('d');
  Capture(run, after_done);
  run.Key(kUndo);
  Capture(run, undone);
  ASSERT_FALSE(run.Run());
  EXPECT_EQ(after_done.pal, in_panel.pal);
  EXPECT_NE(after_done.pal, dragged.pal);
  EXPECT_TRUE(undone == dragged) << "the drag is still there, Interpolate undone";
}

}  // namespace
