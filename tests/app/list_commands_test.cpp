// The palette list form's enabled states and its list commands.
#include <gtest/gtest.h>

#include "support/app_test_support.h"
#include "core/globals.h"

namespace {

using namespace app_test;

using Names_ = std::vector<std::string>;

// Plays clicks and keys on the palette list form and checks which commands are enabled, what the
// two lists hold and which file is current. Each test writes palettes into a temporary directory,
// queues input and checks on a script in the order they are to happen, and gives both to RunSteps.
// A check queued with Call therefore sees the form as the input before it left it, while files are
// read back after RunSteps returns.
void ExpectEnabled(bool add, bool list_commands, bool edit_copy) {
  EXPECT_EQ(Enabled("CmdEditList", 0), add);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(Enabled("CmdEditList", i), list_commands) << i;
  EXPECT_EQ(Enabled("CmdEditPal", 1), edit_copy);
  EXPECT_EQ(Enabled("CmdEditPal", 2), edit_copy);
  EXPECT_TRUE(Enabled("CmdEditList", 7));  // View
  EXPECT_TRUE(Enabled("CmdEditPal", 0));   // New
  EXPECT_TRUE(Enabled("Cmdexit"));
}

TEST(ListForm, SelectingEnablesCommandsAndSetsTheCurrentFileForGood) {
  TempDir dir;
  WriteNumberedPals(dir, 3, 2);
  plat::Script s;
  s.Call([](plat::Machine&) {
    ExpectEnabled(false, false, false);
    EXPECT_EQ(AllPalList().ListIndex(), -1);
    EXPECT_EQ(SelectedPalList().ListIndex(), -1);
  });
  ClickAll(s, 2).Call([](plat::Machine&) {
    // A highlight in the All list is enough for Add, Edit and Copy; the six list commands stay off
    // until the selected list has one too.
    ExpectEnabled(true, false, true);
    EXPECT_EQ(CurrentFile(), "P03.TNP");
    EXPECT_EQ(CurrentDescription(), "Pal 03");
  });
  ClickSel(s, 1).Call([](plat::Machine&) {
    ExpectEnabled(true, true, true);
    EXPECT_EQ(CurrentFile(), "P02.TNP");
  });
  // The viewer hands back to the form with everything kept.
  LeaveViewer(s.Alt('v')).Call([](plat::Machine& m) {
    EXPECT_EQ(m.mode(), plat::VideoMode::kText);
    EXPECT_TRUE(OnScreen(m, "Selected Palette Files"));
    EXPECT_EQ(PalMode, PalModeView);
    EXPECT_TRUE(FindMainPal()->visible());
    ExpectEnabled(true, true, true);
  });
  RunSteps(dir, s);
}

// The name is captured by value because the returned check runs later, when RunSteps plays the
// script and the parameter is gone.
auto CurrentFileIs(std::string name) {
  return [name](plat::Machine&) { EXPECT_EQ(CurrentFile(), name); };
}

// A press on the entry already highlighted makes it the current file again,
// after the other list, a one-entry selected list, or New and Abandon took it.
TEST(ListForm, TheEntryPressedLastIsTheCurrentFile) {
  {
    SCOPED_TRACE("both lists");
    TempDir dir;
    WriteNumberedPals(dir, 3, 2);
    plat::Script s;
    ClickAll(s, 0).Call(CurrentFileIs("P01.TNP"));
    ClickSel(s, 1).Call(CurrentFileIs("P02.TNP"));
    // P01 is still highlighted here, so the list index does not change and the press itself has to
    // bring the file back.
    ClickAll(s, 0).Call(CurrentFileIs("P01.TNP"));
    ClickSel(s, 1).Call(CurrentFileIs("P02.TNP"));
    RunSteps(dir, s);
  }
  {
    SCOPED_TRACE("one-entry selected list");
    TempDir dir;
    WriteNumberedPals(dir, 3, 1);
    plat::Script s;
    ClickSel(s, 0);
    ClickAll(s, 2).Call(CurrentFileIs("P03.TNP"));
    ClickSel(s, 0).Call(CurrentFileIs("P01.TNP"));
    RunSteps(dir, s);
  }
  {
    SCOPED_TRACE("after New and Abandon");
    TempDir dir;
    WriteNumberedPals(dir, 3, 1);
    plat::Script s;
    ClickAll(s, 1);
    // After the editor is left the current file is UNTITLED.tnp, although P02 keeps its highlight
    // in the All list.
    LeaveEditor(ClickButton(s, kNewTop, kNewLeft).Enter()).Call(CurrentFileIs("UNTITLED.tnp"));
    ClickAll(s, 1).Call(CurrentFileIs("P02.TNP"));
    RunSteps(dir, s);
  }
}

TEST(ListForm, AddStopsAtFiftyAndWalksTheAllPalettesSelectionDown) {
  TempDir dir;
  WriteNumberedPals(dir, 3, 1);
  plat::Script s;
  ClickAll(s, 0);
  // The list starts with one entry, so 49 presses fill it to 50 and the last 6 must change
  // nothing.
  for (int i = 0; i < 55; ++i) s.Alt('a');
  s.Call([](plat::Machine&) {
    Names_ expected = {"P01.TNP", "P01.TNP", "P02.TNP"};
    // Entry 0 was there at the start; the adds took P01, then P02, then P03 for the remaining 47
    // places, indexes 3 to 49.
    expected.resize(50, "P03.TNP");
    EXPECT_EQ(SelectedNames(), expected);
    EXPECT_EQ(SelectedPalList().ListIndex(), 49);
    EXPECT_EQ(AllPalList().ListIndex(), 2);  // stays on the last entry
    EXPECT_EQ(CurrentFile(), "P03.TNP");
  });
  // Exit writes nothing.
  RunSteps(dir, s);
  EXPECT_EQ(dir.Read("tarnelpl.ord"), "P01.TNP\r\n");
}

TEST(ListForm, RemoveKeepsTheIndexAndNeverTakesTheLastEntry) {
  TempDir dir;
  WriteNumberedPals(dir, 4, 4);
  plat::Script s;
  // From the middle, the entry that moved up into the same index is selected.
  ClickSel(s, 1).Alt('r').Call([](plat::Machine&) {
    EXPECT_EQ(SelectedNames(), (Names_{"P01.TNP", "P03.TNP", "P04.TNP"}));
    EXPECT_EQ(SelectedPalList().ListIndex(), 1);
    EXPECT_EQ(CurrentFile(), "P03.TNP");
  });
  // P04 was the last entry, so nothing moves up into index 2 and the selection steps back to 1.
  ClickSel(s, 2).Alt('r').Call([](plat::Machine&) {
    EXPECT_EQ(SelectedNames(), (Names_{"P01.TNP", "P03.TNP"}));
    EXPECT_EQ(SelectedPalList().ListIndex(), 1);  // the new last entry
    EXPECT_EQ(CurrentFile(), "P03.TNP");
  });
  ClickSel(s, 0).Alt('r').Call([](plat::Machine&) {
    EXPECT_EQ(SelectedNames(), Names_{"P03.TNP"});
    EXPECT_EQ(SelectedPalList().ListIndex(), 0);
  });
  // P03 is the only entry left, and a further Remove keeps it, so the list does not become empty.
  s.Alt('r').Call([](plat::Machine&) { EXPECT_EQ(SelectedNames(), Names_{"P03.TNP"}); });
  RunSteps(dir, s);
}

TEST(ListForm, MoveCommandsReorderTheSelectedList) {
  enum class Cmd { kTop, kUp, kDown, kEnd };
  // Every case starts from A B C D; order is the list afterwards and selection the index where the
  // chosen entry ends up. With entry 1 and kUp, B swaps with A, giving B A C D and index 0. A move
  // past either end leaves both unchanged.
  struct Case {
    int selected;
    Cmd cmd;
    Names_ order;
    int selection;
  } cases[] = {
      {3, Cmd::kTop, {"D", "A", "B", "C"}, 0},
      {0, Cmd::kEnd, {"B", "C", "D", "A"}, 3},
      {1, Cmd::kUp, {"B", "A", "C", "D"}, 0},
      {1, Cmd::kDown, {"A", "C", "B", "D"}, 2},
      {0, Cmd::kUp, {"A", "B", "C", "D"}, 0},
      {3, Cmd::kDown, {"A", "B", "C", "D"}, 3},
      {0, Cmd::kTop, {"A", "B", "C", "D"}, 0},
      {3, Cmd::kEnd, {"A", "B", "C", "D"}, 3},
      // Deeper in the list a swap with the neighbour differs from a move to
      // either end.
      {2, Cmd::kUp, {"A", "C", "B", "D"}, 1},
      {3, Cmd::kUp, {"A", "B", "D", "C"}, 2},
      {0, Cmd::kDown, {"B", "A", "C", "D"}, 1},
      {2, Cmd::kDown, {"A", "B", "D", "C"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.selected << " command " << int(c.cmd));
    TempDir dir;
    WritePalettes(dir, {{"A.TNP", "a"}, {"B.TNP", "b"}, {"C.TNP", "c"}, {"D.TNP", "d"}},
                  {"A.TNP", "B.TNP", "C.TNP", "D.TNP"});
    plat::Script s;
    ClickSel(s, c.selected);
    switch (c.cmd) {
      case Cmd::kTop:
        s.Alt('t');
        break;
      case Cmd::kUp:
        s.Alt('u');
        break;
      case Cmd::kDown:
        s.Alt('d');
        break;
      case Cmd::kEnd:
        ClickButton(s, kEndTop, kEndLeft);
        break;
    }
    // Capturing c by reference works because RunSteps plays the script within the same pass of the
    // loop.
    s.Call([&c](plat::Machine&) {
      Names_ order;
      for (const std::string& name : SelectedNames()) order.push_back(name.substr(0, 1));
      EXPECT_EQ(order, c.order);
      EXPECT_EQ(SelectedPalList().ListIndex(), c.selection);
      EXPECT_EQ(CurrentFile(), c.order[c.selection] + ".TNP");
    });
    RunSteps(dir, s);
  }
}

TEST(ListForm, SaveWritesEveryEntryInListOrderDuplicatesIncluded) {
  TempDir dir;
  WriteNumberedPals(dir, 2, 1);
  plat::Script s;
  // The list holds P01, and two adds of P02, the last entry of the All list, make it P01 P02 P02.
  // Moving index 2 to the top then gives P02 P01 P02, which Save writes.
  ClickAll(s, 1).Alt('a').Alt('a');
  ClickSel(s, 2).Alt('t').Alt('s');
  RunSteps(dir, s);
  EXPECT_EQ(dir.Read("tarnelpl.ord"), "P02.TNP\r\nP01.TNP\r\nP02.TNP\r\n");
}

}  // namespace
