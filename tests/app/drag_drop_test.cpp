// Dragging entries between and within the palette lists.
#include <gtest/gtest.h>

#include "support/app_test_support.h"

namespace {

using namespace app_test;

using Names_ = std::vector<std::string>;

// The pause sets this press apart from an earlier click, so that the two do not count as a double
// click.
plat::Script& DragCell(plat::Script& s, int from_row, int from_col, int to_row, int to_col) {
  return s.Wait(600).MoveCell(from_row, from_col).Press().MoveCell(to_row, to_col).Release();
}

// A.TNP .. D.TNP, all four selected in order.
void WriteAbcd(const TempDir& dir,
               std::vector<std::string> order = {"A.TNP", "B.TNP", "C.TNP", "D.TNP"}) {
  WritePalettes(dir, {{"A.TNP", "a"}, {"B.TNP", "b"}, {"C.TNP", "c"}, {"D.TNP", "d"}}, order);
}

Names_ Letters() {
  Names_ letters;
  for (const std::string& name : SelectedNames()) letters.push_back(name.substr(0, 1));
  return letters;
}

// The selected list's order and selection; the current file follows it.
auto Expect(Names_ order, int selection) {
  // Captures copies, because the check runs when the script is played, after the arguments of
  // Expect are gone.
  return [order, selection](plat::Machine&) {
    EXPECT_EQ(Letters(), order);
    EXPECT_EQ(SelectedPalList().ListIndex(), selection);
    if (selection >= 0) {
      EXPECT_EQ(CurrentFile(), order[selection] + ".TNP");
    }
  };
}

// A move takes the entry out first and then inserts it at the target index. From 0 to 2, A leaves
// B C D and goes in at index 2, giving B C A D; from 3 to 1, D leaves A B C and goes in at 1,
// giving A D B C.
TEST(DragDrop, WithinTheSelectedListTheEntryLandsOnTheRowDroppedOn) {
  struct Case {
    int from, to;
    Names_ order;
    int selection;
  } cases[] = {
      {0, 2, {"B", "C", "A", "D"}, 2},   // downwards: after the entry shown there
      {3, 1, {"A", "D", "B", "C"}, 1},   // upwards: before it
      {2, 2, {"A", "B", "C", "D"}, 2},   // a plain click
      {1, 20, {"A", "C", "D", "B"}, 3},  // below the last entry: to the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    TempDir dir;
    WriteAbcd(dir);
    plat::Script s;
    DragCell(s, ListRow(c.from), kSelListCol, ListRow(c.to), kSelListCol)
        .Call(Expect(c.order, c.selection));
    RunSteps(dir, s);
  }
}

TEST(DragDrop, FromAllPalettesIntoTheSelectedListAtTheDropRow) {
  TempDir dir;
  WriteAbcd(dir, {"A.TNP", "B.TNP"});
  plat::Script s;
  // Nothing is taken out first here, so D goes in at index 1 and pushes B down to 2.
  DragCell(s, ListRow(3), kAllListCol, ListRow(1), kSelListCol).Call(Expect({"A", "D", "B"}, 1));
  // Row 30 lies below the three entries, so C is appended at index 3.
  DragCell(s, ListRow(2), kAllListCol, ListRow(30), kSelListCol)
      .Call(Expect({"A", "D", "B", "C"}, 3));
  // A plain click on LstAllPal and a drop outside both lists change nothing.
  auto unchanged = [](plat::Machine&) {
    EXPECT_EQ(Letters(), (Names_{"A", "D", "B", "C"}));
    EXPECT_EQ(SelectedPalList().ListIndex(), 3);
  };
  ClickAll(s, 0).Call(unchanged);
  DragCell(s, ListRow(0), kAllListCol, 2, 40).Call(unchanged);
  RunSteps(dir, s);
}

TEST(DragDrop, OutOfTheSelectedListOntoAllPalettesRemovesTheEntry) {
  TempDir dir;
  WriteAbcd(dir);
  plat::Script s;
  // The selection stays at index 1, which now holds C.
  DragCell(s, ListRow(1), kSelListCol, ListRow(0), kAllListCol).Call(Expect({"A", "C", "D"}, 1));
  // D was the last entry, so index 2 is gone and the selection falls back to the new last one.
  DragCell(s, ListRow(2), kSelListCol, ListRow(5), kAllListCol).Call(Expect({"A", "C"}, 1));
  RunSteps(dir, s);
}

// The same gesture removes an entry from a longer list; here it would leave the list empty, so B
// has to stay.
TEST(DragDrop, ASingleSelectedEntryCannotBeDraggedAway) {
  TempDir dir;
  WriteAbcd(dir, {"B.TNP"});
  plat::Script s;
  DragCell(s, ListRow(0), kSelListCol, ListRow(0), kAllListCol).Call([](plat::Machine&) {
    EXPECT_EQ(Letters(), Names_{"B"});
  });
  RunSteps(dir, s);
}

TEST(DragDrop, AFullSelectedListTakesNoMore) {
  TempDir dir;
  // Fifty entries fill the list. They may all name one file, and a D that got in would show up
  // among the A's.
  std::vector<std::string> order(50, "A.TNP");
  WriteAbcd(dir, order);
  plat::Script s;
  DragCell(s, ListRow(3), kAllListCol, ListRow(0), kSelListCol).Call([](plat::Machine&) {
    EXPECT_EQ(Letters(), Names_(50, "A"));
  });
  RunSteps(dir, s);
}

TEST(DragDrop, OnAScrolledListTheDropGoesToTheEntryUnderThePointer) {
  TempDir dir;
  std::vector<std::string> order(45, "A.TNP");
  order[10] = "B.TNP";
  order[12] = "C.TNP";
  WriteAbcd(dir, order);
  plat::Script s;
  // Entry 10 is shown on row 3 once the list starts at entry 7.
  s.Call([](plat::Machine&) { SelectedPalList().SetTopIndex(7); });
  // Pressing and releasing on one row must count as a click: the order stays and the list does not
  // scroll back.
  DragCell(s, ListRow(3), kSelListCol, ListRow(3), kSelListCol).Call([](plat::Machine&) {
    // An item starts with the description padded to 20 characters, so the file name begins at
    // offset 20.
    EXPECT_EQ(SelectedPalList().List(10).substr(20, 5), "B.TNP");
    EXPECT_EQ(SelectedPalList().ListIndex(), 10);
    EXPECT_EQ(SelectedPalList().TopIndex(), 7);
  });
  // With the top at 7, row 5 is entry 12 and row 0 is entry 7. C moves up to 7, which pushes B
  // from 10 to 11.
  DragCell(s, ListRow(5), kSelListCol, ListRow(0), kSelListCol).Call([](plat::Machine&) {
    EXPECT_EQ(SelectedPalList().List(7).substr(20, 5), "C.TNP");
    EXPECT_EQ(SelectedPalList().List(11).substr(20, 5), "B.TNP");
    EXPECT_EQ(SelectedPalList().ListIndex(), 7);
  });
  RunSteps(dir, s);
}

}  // namespace
