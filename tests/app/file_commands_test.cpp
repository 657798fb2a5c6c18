// New, Edit and Copy on the palette list form, with their dialogs.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/app_test_support.h"
#include "core/globals.h"
#include "core/palette_file.h"

namespace {

using namespace app_test;

using Names_ = std::vector<std::string>;

tk::TextBox& Box(const char* form, const char* name) {
  return tk::ControlOf<tk::TextBox>(form, name);
}

PalColours AlphaColours() {
  PalColours colours{};
  // The three bytes differ within a colour and from one colour to the next, so swapped channels or
  // shifted entries show up. All stay within 0..63: k = 12 gives 12, 51 and 36.
  for (int k = 0; k < 13; ++k) colours[k] = 65536 * k + 256 * (63 - k) + 3 * k;
  return colours;
}

// A.TNP "Alpha" with colours of its own, B.TNP "Beta"; both selected.
void WriteAlphaBeta(const TempDir& dir) {
  WritePalettes(dir, {{"B.TNP", "Beta"}}, {"A.TNP", "B.TNP"});
  dir.Write("A.TNP", PalFileBytes("Alpha", AlphaColours()));
}

void ExpectCurPalHolds(const PalColours& colours) {
  // CurPal keeps colour k at index k + 1, so the 13 colours fill entries 2..14.
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(CurPal[k + 1], colours[k - 1]) << "colour " << k;
}

// The preset name is selected, so the first key replaces it. Of "ab.c -_1" the box keeps ABC1, and
// of "234567" it takes 2345, which fills the eight places. The description drops the comma, quotes
// and other refused signs.
TEST(NewCommand, NamesTheFileByTheRulesAndStartsTheEditorOnGrey) {
  TempDir dir;
  WriteAlphaBeta(dir);
  const auto before = dir.Names();
  plat::Script s;
  ClickButton(s, kNewTop, kNewLeft)
      .Call([](plat::Machine&) {
        tk::Form* form = tk::FindForm("NewPal");
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->caption, "New Palette");
        tk::TextBox& name = Box("NewPal", "TxtFileName");
        EXPECT_EQ(form->active_control(), &name);
        EXPECT_EQ(name.text(), "UNTITLED");
        EXPECT_EQ(name.sel_length(), 8);
        EXPECT_EQ(Box("NewPal", "TxtPalDesc").text(), "UNDESCRIBED");
      })
      .Keys("ab.c -_1")
      .Call([](plat::Machine&) { EXPECT_EQ(Box("NewPal", "TxtFileName").text(), "ABC1"); })
      .Keys("234567")
      .Call([](plat::Machine&) { EXPECT_EQ(Box("NewPal", "TxtFileName").text(), "ABC12345"); })
      .Tab()
      .Keys("My pal, \"x\"_;:*`")
      .Call([](plat::Machine&) { EXPECT_EQ(Box("NewPal", "TxtPalDesc").text(), "My pal x"); })
      .Enter()
      .Call([](plat::Machine&) {
        EXPECT_EQ(tk::FindForm("NewPal"), nullptr);
        EXPECT_EQ(PalMode, PalModeNew);
        // The typed name is upper-cased, but the extension is added in lower case.
        EXPECT_EQ(CurrentFile(), "ABC12345.tnp");
        EXPECT_EQ(CurrentDescription(), "My pal x");
        ExpectCurPalHolds(DefaultGreyPalette());
      });
  // The new palette exists in memory at this point, so coming back from the editor finds both
  // lists as they were.
  LeaveEditor(s).Call([](plat::Machine&) {
    EXPECT_EQ(SelectedNames(), (Names_{"A.TNP", "B.TNP"}));
    EXPECT_EQ(AllPalList().ListCount(), 2);
  });
  RunSteps(dir, s);
  EXPECT_EQ(dir.Names(), before);  // nothing is written before the editor saves
}

// Goes through three ways of declining, which are the n key, Enter on the preset No and Esc,
// before y accepts. After a refusal the dialog has to be usable again, since the next Enter asks
// the same question.
TEST(NewCommand, AnExistingNameIsReplacedOnlyAfterYes) {
  TempDir dir;
  WriteAlphaBeta(dir);
  auto still_asking = [](plat::Machine& m) {
    EXPECT_FALSE(OnScreen(m, "Overwrite?"));
    tk::Form* form = tk::FindForm("NewPal");
    ASSERT_NE(form, nullptr);
    tk::TextBox& name = Box("NewPal", "TxtFileName");
    EXPECT_EQ(form->active_control(), &name);
    // The whole one-letter name is selected again, so typing a different name replaces it at once.
    EXPECT_EQ(name.sel_start(), 0);
    EXPECT_EQ(name.sel_length(), 1);
    // The mode changes with the Yes; until then the program would not go on to the editor.
    EXPECT_EQ(PalMode, PalModeExit);
  };
  plat::Script s;
  ClickButton(s, kNewTop, kNewLeft)
      .Key('b')
      .Enter()
      .Call([](plat::Machine& m) {
        EXPECT_TRUE(OnScreen(m, "FILE:"));
        EXPECT_TRUE(OnScreen(m, "File Already Exists."));
        EXPECT_TRUE(OnScreen(m, "Overwrite?"));
      })
      .Key('n')
      .Call(still_asking)
      .Enter()
      .Enter()  // the question starts on No
      .Call(still_asking)
      .Enter()
      .Esc()  // the question's Cancel
      .Call(still_asking)
      .Enter()
      .Key('y')
      .Call([](plat::Machine&) {
        EXPECT_EQ(PalMode, PalModeNew);
        EXPECT_EQ(CurrentFile(), "B.tnp");
      });
  LeaveEditor(s);
  RunSteps(dir, s);
}

// Moving into a box selects its text, so one Backspace empties it. The x refills the description
// before the name is emptied, so that the later Enter meets the empty name alone. Esc leaves this
// dialog open, which is why the test ends with a click on Cancel.
TEST(NewCommand, AnEmptyDescriptionIsReportedAnEmptyNameIgnoredAndEscDoesNothing) {
  TempDir dir;
  WriteAlphaBeta(dir);
  auto dialog_open = [](plat::Machine& m) {
    EXPECT_NE(tk::FindForm("NewPal"), nullptr);
    EXPECT_FALSE(OnScreen(m, "Length of dscription"));
  };
  plat::Script s;
  ClickButton(s, kNewTop, kNewLeft)
      .Tab()
      .Backspace()
      .Enter()
      .Call([](plat::Machine& m) {
        EXPECT_TRUE(OnScreen(m, "Description:"));
        EXPECT_TRUE(OnScreen(m, "Length of dscription must be"));
        EXPECT_TRUE(OnScreen(m, "greater than one character."));
      })
      .Enter()
      .Call(dialog_open)
      .Esc()
      .Call(dialog_open)
      .Key('x')
      .ShiftTab()
      .Backspace()
      .Enter()
      .Call(dialog_open)
      .ClickCell(30, 33)  // Cancel
      .Call([](plat::Machine&) {
        EXPECT_EQ(tk::FindForm("NewPal"), nullptr);
        EXPECT_EQ(PalMode, PalModeExit);
        // No list entry was clicked before the dialog opened, so there is no current file to
        // return to.
        EXPECT_EQ(CurrentFile(), "");
      });
  RunSteps(dir, s);
}

// Leaves the form in two ways. Esc discards the form, while Enter from the text box presses Edit,
// which takes over the new description and goes to the editor.
TEST(EditCommand, CancelChangesNothingAndEditHandsTheColoursToTheEditor) {
  TempDir dir;
  WriteAlphaBeta(dir);
  const std::string alpha = dir.Read("A.TNP");
  plat::Script s;
  ClickSel(s, 0)
      .Alt('e')
      .Call([](plat::Machine&) {
        tk::Form* form = tk::FindForm("EditPal");
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->caption, "Edit Palette");
        EXPECT_EQ(EditPalFileName(), "A.TNP");
        tk::TextBox& desc = Box("EditPal", "TxtPalDesc");
        EXPECT_EQ(form->active_control(), &desc);
        EXPECT_EQ(desc.text(), "Alpha");
        EXPECT_EQ(desc.sel_length(), 5);
        // The colours are loaded when the form opens, before a button is pressed.
        ExpectCurPalHolds(AlphaColours());
      })
      .Esc()
      .Call([](plat::Machine&) {
        EXPECT_EQ(tk::FindForm("EditPal"), nullptr);
        EXPECT_EQ(PalMode, PalModeExit);
        EXPECT_EQ(CurrentDescription(), "Alpha");
      })
      .Alt('e')
      .Keys("Bright")
      .Enter()
      .Call([](plat::Machine&) {
        EXPECT_EQ(PalMode, PalModeEdit);
        EXPECT_EQ(CurrentDescription(), "Bright");
        ExpectCurPalHolds(AlphaColours());
      });
  LeaveEditor(s);
  RunSteps(dir, s);
  // The new description was held in memory only; leaving the editor without saving keeps the
  // file's bytes.
  EXPECT_EQ(dir.Read("A.TNP"), alpha);
}

TEST(EditCommand, SaveStoresTheDescriptionAndRefillsDroppingUnsavedListChanges) {
  TempDir dir;
  WriteAlphaBeta(dir);
  plat::Script s;
  // This third entry is not saved to the order file, so the refill after Save has to lose it.
  ClickAll(s, 0).Alt('a').Call([](plat::Machine&) {
    EXPECT_EQ(SelectedNames(), (Names_{"A.TNP", "B.TNP", "A.TNP"}));
  });
  ClickSel(s, 0).Alt('e').Keys("My  desc  ").Alt('s').Call([&](plat::Machine&) {
    EXPECT_EQ(tk::FindForm("EditPal"), nullptr);
    // Save turns inner spaces into underscores and drops the trailing ones. The current
    // description keeps the text as typed, and the refilled list shows spaces again.
    EXPECT_EQ(dir.Read("A.TNP"), PalFileBytes("My__desc", AlphaColours()));
    EXPECT_EQ(CurrentDescription(), "My  desc  ");
    EXPECT_EQ(CurrentFile(), "A.TNP");
    EXPECT_EQ(Items(SelectedPalList()),
              (Names_{"My  desc            A.TNP       ", "Beta                B.TNP       "}));
    // Refilling clears the selection in both lists, although the current file stays A.TNP.
    EXPECT_EQ(SelectedPalList().ListIndex(), -1);
    EXPECT_EQ(AllPalList().ListIndex(), -1);
    EXPECT_EQ(PalMode, PalModeExit);
  });
  RunSteps(dir, s);
}

// The message closes back to the open form with its description still empty, so the Alt+S that
// follows saves exactly that state.
TEST(EditCommand, EditRefusesAnEmptyDescriptionButSaveStoresIt) {
  TempDir dir;
  WriteAlphaBeta(dir);
  plat::Script s;
  ClickSel(s, 0)
      .Alt('e')
      .Backspace()
      .Enter()
      .Call([](plat::Machine& m) { EXPECT_TRUE(OnScreen(m, "Length of dscription must be")); })
      .Enter()
      .Call([](plat::Machine&) {
        EXPECT_NE(tk::FindForm("EditPal"), nullptr);
        EXPECT_EQ(PalMode, PalModeExit);
      })
      .Alt('s');
  RunSteps(dir, s);
  EXPECT_EQ(dir.Read("A.TNP"), PalFileBytes("", AlphaColours()));
}

// End removes the selection, so the digits are appended instead of replacing the text. Alpha takes
// 5 of the 20 places, 15 digits fit, and the last three are refused.
TEST(EditCommand, TheDescriptionHoldsAtMostTwentyCharacters) {
  TempDir dir;
  WriteAlphaBeta(dir);
  plat::Script s;
  ClickSel(s, 0)
      .Alt('e')
      .Ext(plat::scan::kEnd)
      .Keys("123456789012345678")
      .Call([](plat::Machine&) {
        EXPECT_EQ(Box("EditPal", "TxtPalDesc").text(), "Alpha123456789012345");
      })
      .Esc();
  RunSteps(dir, s);
}

TEST(EditCommand, ADoubleClickOnEitherListOpensTheDescriptionForm) {
  TempDir dir;
  WriteAlphaBeta(dir);
  plat::Script s;
  // The press of a double click could also begin a drag, so the order is checked as well as the
  // form.
  s.Wait(600).DoubleClickCell(ListRow(1), kSelListCol).Call([](plat::Machine&) {
    ASSERT_NE(tk::FindForm("EditPal"), nullptr);
    EXPECT_EQ(EditPalFileName(), "B.TNP");
    EXPECT_EQ(SelectedNames(), (Names_{"A.TNP", "B.TNP"}));
  });
  s.Esc().Wait(600).DoubleClickCell(ListRow(0), kAllListCol).Call([](plat::Machine&) {
    ASSERT_NE(tk::FindForm("EditPal"), nullptr);
    EXPECT_EQ(EditPalFileName(), "A.TNP");
  });
  s.Esc();
  RunSteps(dir, s);
}

// Unlike Save in the Edit form, Copy keeps double and trailing spaces in the file. The name box
// starts with the source's name without its extension.
TEST(CopyCommand, WritesTheCopyWithTheDescriptionExactlyAsTyped) {
  TempDir dir;
  WriteAlphaBeta(dir);
  plat::Script s;
  ClickSel(s, 0)
      .Alt('c')
      .Call([](plat::Machine&) {
        tk::Form* form = tk::FindForm("NewPal");
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->caption, "Copy File:");
        EXPECT_EQ(Box("NewPal", "TxtFileName").text(), "A");
        EXPECT_EQ(Box("NewPal", "TxtPalDesc").text(), "Alpha");
      })
      .Keys("copy1")
      .Tab()
      .Keys("Two  words  ")
      .Enter()
      .Call([&](plat::Machine&) {
        EXPECT_EQ(tk::FindForm("NewPal"), nullptr);
        EXPECT_EQ(dir.Read("COPY1.tnp"), PalFileBytes("Two  words  ", AlphaColours()));
        EXPECT_EQ(CurrentFile(), "COPY1.tnp");
        EXPECT_EQ(CurrentDescription(), "Two  words  ");
        // The copy is added to the full list in upper case, while the current file keeps the
        // lower-case extension.
        EXPECT_EQ(Names(AllPalList()), (Names_{"A.TNP", "B.TNP", "COPY1.TNP"}));
        // Copying does not lead into the editor.
        EXPECT_EQ(PalMode, PalModeExit);
      });
  RunSteps(dir, s);
}

// Enter presses the focused button; the default button takes it only from
// a text box.
TEST(FileCommands, EnterPressesTheFocusedButtonOverTheDialogsDefault) {
  TempDir dir;
  WriteAlphaBeta(dir);
  const auto before = dir.Names();
  const std::string alpha = dir.Read("A.TNP");
  plat::Script s;
  ClickSel(s, 0)
      .Alt('c')
      .Keys("copy1")
      .Tab()
      .Tab()  // Copy File's Cancel
      .Enter()
      .Call([&](plat::Machine&) {
        EXPECT_EQ(tk::FindForm("NewPal"), nullptr);
        // An unchanged directory shows that Cancel was pressed, since the default would have
        // written COPY1.
        EXPECT_EQ(dir.Names(), before);
        EXPECT_EQ(CurrentFile(), "A.TNP");
      })
      .Alt('e')
      .Keys("Saved")
      .Tab()
      .Tab()  // Edit Palette's Save
      .Enter()
      .Call([&](plat::Machine&) {
        EXPECT_EQ(tk::FindForm("EditPal"), nullptr);
        // The default button, Edit, would have set PalModeEdit.
        EXPECT_EQ(PalMode, PalModeExit);
        EXPECT_EQ(dir.Read("A.TNP"), PalFileBytes("Saved", AlphaColours()));
      });
  RunSteps(dir, s);
}

// The first Enter brings up the question and the second answers it with the preset No, so hurried
// typing cannot replace B.TNP. The dialog stays open and has to be cancelled before the program
// can be left.
TEST(CopyCommand, EnterTwiceOnAnExistingNameKeepsThatFile) {
  TempDir dir;
  WriteAlphaBeta(dir);
  const std::string beta = dir.Read("B.TNP");
  plat::Script s;
  ClickSel(s, 0).Alt('c').Keys("B").Enter().Enter().Call([](plat::Machine& m) {
    EXPECT_FALSE(OnScreen(m, "Overwrite?"));
    EXPECT_NE(tk::FindForm("NewPal"), nullptr);
  });
  s.Alt('c');  // the dialog's Cancel
  RunSteps(dir, s);
  EXPECT_EQ(dir.Read("B.TNP"), beta);
}

TEST(FileCommands, AFileThatCannotBeReadStopsEditAndCopyAfterItsMessage) {
  TempDir dir;
  WriteAlphaBeta(dir);
  auto expect_report = [](plat::Machine& m) {
    EXPECT_TRUE(OnScreen(m, "Palette File Error:"));
    EXPECT_TRUE(OnScreen(m, "A.TNP"));
  };
  plat::Script s;
  ClickSel(s, 0)
      .Call([&](plat::Machine&) { std::filesystem::remove(dir.File("A.TNP")); })
      .Alt('e')
      .Call(expect_report)
      .Enter()
      .Call([](plat::Machine&) { EXPECT_EQ(tk::FindForm("EditPal"), nullptr); })
      .Alt('c')
      .Call(expect_report)
      .Enter()
      .Call([](plat::Machine&) { EXPECT_EQ(tk::FindForm("NewPal"), nullptr); });
  RunSteps(dir, s);
}

// Both files become read-only: Edit and Copy can still load A.TNP, and the failure comes at the
// write. Save fails on A.TNP itself, Copy on the existing B.TNP after the overwrite question is
// answered with y.
TEST(FileCommands, AFailedWriteIsReportedAndLeavesListsAndCurrentFileAlone) {
  TempDir dir;
  WriteAlphaBeta(dir);
  const std::string alpha = dir.Read("A.TNP");
  const std::string beta = dir.Read("B.TNP");
  std::filesystem::permissions(dir.File("A.TNP"), std::filesystem::perms::owner_read);
  std::filesystem::permissions(dir.File("B.TNP"), std::filesystem::perms::owner_read);
  auto unchanged = [](plat::Machine& m) {
    EXPECT_FALSE(OnScreen(m, "Error Writing File."));
    // A failed write closes the dialog too, once its message is dismissed.
    EXPECT_EQ(tk::FindForm("EditPal"), nullptr);
    EXPECT_EQ(tk::FindForm("NewPal"), nullptr);
    EXPECT_EQ(CurrentFile(), "A.TNP");
    EXPECT_EQ(CurrentDescription(), "Alpha");
    EXPECT_EQ(SelectedNames(), (Names_{"A.TNP", "B.TNP", "A.TNP"}));  // not refilled
  };
  plat::Script s;
  // The unsaved third entry serves as a marker: a refill from the order file would remove it.
  ClickAll(s, 0).Alt('a');
  ClickSel(s, 0)
      .Alt('e')
      .Keys("Changed")
      .Alt('s')
      .Call([](plat::Machine& m) {
        EXPECT_TRUE(OnScreen(m, "Error Writing File."));
        EXPECT_TRUE(OnScreen(m, "A.TNP"));
      })
      .Enter()
      .Call(unchanged)
      .Alt('c')
      .Keys("b")
      .Enter()
      .Key('y')  // overwrite B.TNP
      .Call([](plat::Machine& m) {
        EXPECT_TRUE(OnScreen(m, "Error Writing File."));
        EXPECT_TRUE(OnScreen(m, "B.tnp"));
      })
      .Enter()
      .Call(unchanged);
  RunSteps(dir, s);
  // The bytes are compared as well, since a failed write must not leave a file cut short.
  EXPECT_EQ(dir.Read("A.TNP"), alpha);
  EXPECT_EQ(dir.Read("B.TNP"), beta);
}

}  // namespace
