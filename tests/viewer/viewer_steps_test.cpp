// Entering, stepping, toggling and leaving the viewer: registers, the
// list's selection and labels, the legend, and the keys and mouse rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "forms/main_pal.h"
#include "platform/keyboard.h"
#include "toolkit/toolkit.h"
#include "viewer/viewer_rig.h"

namespace viewer_test {
namespace {

// Red, green and blue all at 63: 63 * 65536 + 63 * 256 + 63, or 3F3F3Fh.
constexpr ColourValue kWhite = 4144959;

// What a check sees of the viewer at one moment.
struct Seen {
  bool reached = false;
  // Neither a list position nor the -1 of an empty selection, so a check that did not run cannot
  // pass for one that found nothing selected. The -1 in reg0 serves likewise, as a masked register
  // value is not negative.
  int index = -2;
  std::string file;
  std::string caption;
  Colours registers{};
  ColourValue reg0 = -1;
};

// Three files with distinct colours, listed in order.
void ThreeFiles(ViewerRig& rig, int selected = -1) {
  rig.WritePal("pal1.tnp", "Ocean_Deep", TestColours(1));
  rig.WritePal("pal2.tnp", "Fire", TestColours(2));
  rig.WritePal("pal3.tnp", "Forest", TestColours(3));
  rig.LoadList(
      {Item("Ocean Deep", "PAL1.TNP"), Item("Fire", "PAL2.TNP"), Item("Forest", "PAL3.TNP")},
      selected);
}

// Queues the snapshot at this place in the script. `seen` keeps its defaults until Run() gets
// there, so it must outlive Run() and be examined afterwards; tests look at `reached` first where
// the snapshot might not have been taken.
void Record(ViewerRig& rig, Seen& seen) {
  rig.Check([&rig, &seen](plat::Machine& m) {
    seen.reached = true;
    seen.index = rig.List().ListIndex();
    seen.file = rig.FileLabel();
    seen.caption = rig.CaptionLabel();
    seen.registers = rig.PaletteRegisters();
    seen.reg0 = m.graphics.Register(0);
  });
}

TEST(ViewerSteps, StepsThroughTheListAndWrapsToTheFirst) {
  ViewerRig rig;
  ThreeFiles(rig);
  // A marker value in the program's shared palette, checked again at the end to show that a whole
  // session leaves it alone.
  CurPal.fill(77);
  const struct {
    int index;
    const char* file;
    const char* caption;
    const char* position;
  } steps[] = {{0, "PAL1.TNP", "Ocean Deep", " 1 of 3 "},
               {1, "PAL2.TNP", "Fire", " 2 of 3 "},
               {2, "PAL3.TNP", "Forest", " 3 of 3 "},
               {0, "PAL1.TNP", "Ocean Deep", " 1 of 3 "}};
  int checks = 0;
  for (const auto& step : steps) {
    // The first row is the state on entry, so no key goes before it. The three spaces that follow
    // lead to index 1, to 2 and round to 0.
    if (&step != steps) rig.Key(' ');
    rig.Check([&rig, &step, &checks](plat::Machine& m) {
      SCOPED_TRACE(testing::Message() << "check " << checks);
      ++checks;
      EXPECT_EQ(rig.PaletteRegisters(), TestColours(step.index + 1));
      EXPECT_EQ(rig.List().ListIndex(), step.index);
      EXPECT_EQ(rig.FileLabel(), step.file);
      EXPECT_EQ(rig.CaptionLabel(), step.caption);
      EXPECT_TRUE(ShowsText(m.graphics, 3, 37, step.position, 1));
      // Item() pads the description to 20 and the substring drops the padded file name, which is
      // then added bare. "Ocean Deep" gives 20 + 8 = 28 characters, centred from column 40 - 14 =
      // 26.
      const std::string title = Item(step.caption, step.file).substr(0, 20) + step.file;
      EXPECT_TRUE(ShowsText(m.graphics, 1, 40 - static_cast<int>(title.size()) / 2, title, 1));
      EXPECT_EQ(m.graphics.Register(0), 0);  // still on black
    });
  }
  rig.Esc();
  rig.Run();
  EXPECT_EQ(checks, 4);
  // Every change of selection ran the list's handler: entry, and three steps.
  EXPECT_EQ(rig.handler_runs, 4);
  EXPECT_EQ(rig.machine.mode(), plat::VideoMode::kText);
  EXPECT_EQ(rig.List().ListIndex(), 0);
  EXPECT_EQ(rig.FileLabel(), "PAL1.TNP");
  for (ColourValue v : CurPal) EXPECT_EQ(v, 77);  // the viewer keeps its own palette
}

TEST(ViewerSteps, StartsAtTheSelectedEntryAndSetsTheLabelsItself) {
  ViewerRig rig;
  ThreeFiles(rig, 1);
  // Stale labels: the selection does not change on entry, so no handler runs.
  SetCurrentFile("STALE.TNP", "Stale");
  Seen seen;
  // Queued ahead of the keys, so it holds the state on entry. The two spaces then move the
  // selection from 1 to 2 and round to 0.
  Record(rig, seen);
  rig.Key(' ').Key(' ');
  rig.Esc();
  rig.Run();
  ASSERT_TRUE(seen.reached);
  EXPECT_EQ(seen.index, 1);
  EXPECT_EQ(seen.file, "PAL2.TNP");
  EXPECT_EQ(seen.caption, "Fire");
  EXPECT_EQ(seen.registers, TestColours(2));
  // Left on the first entry after the wrap: the list form shows it as current.
  EXPECT_EQ(rig.List().ListIndex(), 0);
  EXPECT_EQ(rig.FileLabel(), "PAL1.TNP");
  EXPECT_EQ(rig.CaptionLabel(), "Ocean Deep");
}

// With one entry the step from index 0 leads back to 0, so the selection cannot show that anything
// happened. The test changes the file's colours between steps instead: new registers prove that
// the file was read again.
TEST(ViewerSteps, ASingleEntryIsReadAgainOnEveryStep) {
  ViewerRig rig;
  rig.WritePal("solo.tnp", "Solo", TestColours(1));
  rig.LoadList({Item("Solo", "SOLO.TNP")});
  Seen first, by_space, by_click;
  Record(rig, first);
  // The rewrite has to be a script step. Called directly it would happen while the script is still
  // being built, and the viewer would find the new colours on entry.
  rig.Check([&rig](plat::Machine&) { rig.WritePal("solo.tnp", "Solo", TestColours(2)); });
  rig.Key(' ');
  Record(rig, by_space);
  rig.Check([&rig](plat::Machine& m) {
    EXPECT_TRUE(ShowsText(m.graphics, 3, 37, " 1 of 1 ", 1));
    rig.WritePal("solo.tnp", "Solo", TestColours(3));
  });
  rig.Click(plat::kButtonLeft);
  Record(rig, by_click);
  rig.Esc();
  rig.Run();
  EXPECT_EQ(first.registers, TestColours(1));
  EXPECT_EQ(by_space.registers, TestColours(2));
  EXPECT_EQ(by_click.registers, TestColours(3));
  EXPECT_EQ(by_click.index, 0);
}

TEST(ViewerSteps, ABlankFileNameReadsNothingAndKeepsTheColours) {
  ViewerRig rig;
  rig.WritePal("pal1.tnp", "Ocean_Deep", TestColours(1));
  // The blank entry comes first so that it is met twice: on entry, with no palette loaded yet, and
  // again after the wrap from PAL1.TNP, when there are colours to keep.
  rig.LoadList({Item("No File", ""), Item("Ocean Deep", "PAL1.TNP")});
  Seen at_entry, after_file, back_on_blank;
  Record(rig, at_entry);
  rig.Key(' ');
  Record(rig, after_file);
  rig.Key(' ');
  Record(rig, back_on_blank);
  // Column 37 is 40 - 7 / 2 for the seven letters of "No File": the title is centred without the
  // description's padding, which would have put its start at column 30.
  rig.Check([](plat::Machine& m) { EXPECT_TRUE(ShowsText(m.graphics, 1, 37, "No File", 1)); });
  rig.Esc();
  rig.Run();
  EXPECT_EQ(at_entry.registers, Colours{});  // all black before the first file
  EXPECT_EQ(at_entry.file, "");
  EXPECT_EQ(at_entry.caption, "No File");
  EXPECT_EQ(after_file.registers, TestColours(1));
  EXPECT_EQ(back_on_blank.registers, TestColours(1));
  EXPECT_EQ(back_on_blank.index, 0);
}

// The screen after the box is the one before the step: the previous
// palette under its own title and position; the next step goes past.
TEST(ViewerSteps, AFileThatCannotBeReadIsReportedAndThePreviousPaletteStaysShown) {
  const struct {
    const char* name;
    std::string bytes;  // of BAD.TNP; empty: no such file
    bool white;
  } cases[] = {
      {"missing", "", false},
      {"five values", "Short\r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n", true},
  };
  // Each case steps from a good entry onto the bad one, looks at the box, closes it with Enter and
  // looks at the restored picture. The second case does so on the white background, to show that
  // the choice outlasts the switch to text mode and back.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewerRig rig;
    rig.WritePal("pal1.tnp", "Ocean_Deep", TestColours(1));
    rig.WritePal("pal3.tnp", "Forest", TestColours(3));
    // With no bytes the file is not created, which makes the "missing" case. The other file has a
    // description and 5 of the 13 values.
    if (!c.bytes.empty()) rig.dir.Write("bad.tnp", c.bytes);
    rig.LoadList(
        {Item("Ocean Deep", "PAL1.TNP"), Item("Bad", "BAD.TNP"), Item("Forest", "PAL3.TNP")});
    if (c.white) rig.Key('W');
    rig.Key(' ');
    bool box_seen = false;
    rig.Check([&box_seen](plat::Machine& m) {
      std::string screen;
      // The rows are joined into one string so that the search does not depend on where the box
      // stands on the screen.
      for (int row = 1; row <= plat::TextScreen::kRows; ++row) screen += m.text.RowText(row);
      box_seen = m.mode() == plat::VideoMode::kText &&
                 screen.find("Palette File Error:") != std::string::npos &&
                 screen.find("BAD.TNP") != std::string::npos;
    });
    rig.script().Enter();
    Seen seen;
    Record(rig, seen);
    rig.Check([&c](plat::Machine& m) {
      const plat::GraphicsScreen& g = m.graphics;
      EXPECT_EQ(m.mode(), plat::VideoMode::kGraphics);
      // Registers 0 and 1 swap black and white with the background, so the marks and the legend
      // are white on black or black on white. The nearest cell and the top key bar change from
      // attribute 15 to 1 with them.
      EXPECT_EQ(g.Register(1), c.white ? 0 : kWhite);
      EXPECT_TRUE(AllOf(g, 232, 252, 247, 263, c.white ? 1 : 15));  // cell (12, 19)
      EXPECT_TRUE(AllOf(g, 600, 50, 639, 75, c.white ? 1 : 15));    // top key bar
      EXPECT_TRUE(ShowsText(g, 3, 37, " 1 of 3 ", 1));
      const std::string title = "Ocean Deep          PAL1.TNP";
      EXPECT_TRUE(ShowsText(g, 1, 40 - static_cast<int>(title.size()) / 2, title, 1));
    });
    // The list is back at index 0, yet this step must show index 2. Stepping from the restored
    // selection would run into BAD.TNP again, and the reader could not get past it.
    rig.Key(' ');
    Seen next;
    Record(rig, next);
    rig.Check([](plat::Machine& m) { EXPECT_TRUE(ShowsText(m.graphics, 3, 37, " 3 of 3 ", 1)); });
    rig.Esc();
    rig.Run();
    EXPECT_TRUE(box_seen);
    ASSERT_TRUE(seen.reached);
    EXPECT_EQ(seen.registers, TestColours(1));
    EXPECT_EQ(seen.index, 0);
    EXPECT_EQ(seen.file, "PAL1.TNP");
    EXPECT_EQ(seen.caption, "Ocean Deep");
    EXPECT_EQ(next.registers, TestColours(3));
    EXPECT_EQ(next.index, 2);
    EXPECT_EQ(next.file, "PAL3.TNP");
  }
}

// The box open now, as "TITLE: line | line"; "" when none is open.
std::string OpenBox() {
  const std::optional<tk::MessageBoxView> box = tk::OpenMessageBox();
  if (!box) return "";
  std::string text = box->title + ":";
  for (const std::string& line : box->lines) text += " " + line + " |";
  return text;
}

// Starting on an entry that cannot be read reports it and steps on to the
// first readable one after it, which is then shown with its own position,
// title and labels; when none can be read, that is reported and the viewer
// returns to the list form.
TEST(ViewerSteps, StartingOnAnUnreadableEntryStepsOnToTheFirstReadableOne) {
  // With `selected` at -1 the viewer starts at index 0. In the second case it starts at 2, reports
  // LOST.TNP, wraps to 0, reports BAD.TNP and settles on 1. In the last case the closing message
  // is a box of its own, so two bad files make three boxes.
  const struct {
    const char* what;
    int selected;
    std::vector<std::string> boxes;
    int shown;  // -1: none readable
  } cases[] = {
      {"the first of three", -1, {"BAD.TNP"}, 1},
      {"the last, wrapping over another bad one", 2, {"LOST.TNP", "BAD.TNP"}, 1},
      {"none readable", -1, {"BAD.TNP", "LOST.TNP", "No palette file in list can be read."}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ViewerRig rig;
    // Holds one value of 13, so it exists but cannot be read as a palette. LOST.TNP is listed and
    // not written at all, which covers the other kind of failure.
    rig.dir.Write("bad.tnp", "Short\r\n 1 \r\n");
    std::vector<std::string> items = {Item("Bad", "BAD.TNP"), Item("Ocean Deep", "PAL1.TNP"),
                                      Item("Lost", "LOST.TNP")};
    if (c.shown < 0) {
      // Takes out PAL1.TNP, the one readable entry, and leaves the two bad ones.
      items.erase(items.begin() + 1);
    } else {
      rig.WritePal("pal1.tnp", "Ocean_Deep", TestColours(1));
    }
    rig.LoadList(items, c.selected);
    std::vector<std::string> seen_boxes;
    // One look and one Enter for each box expected, in order. The look comes first, since Enter
    // closes the box.
    for (std::size_t k = 0; k < c.boxes.size(); ++k) {
      rig.Check([&seen_boxes](plat::Machine&) { seen_boxes.push_back(OpenBox()); });
      rig.script().Enter();
    }
    Seen seen;
    // When nothing can be read the viewer returns by itself after the last box. An Esc queued for
    // that case would be left unread and fail Run().
    if (c.shown >= 0) {
      Record(rig, seen);
      rig.Check([](plat::Machine& m) {
        EXPECT_EQ(m.mode(), plat::VideoMode::kGraphics);
        EXPECT_TRUE(ShowsText(m.graphics, 3, 37, " 2 of 3 ", 1));
        const std::string title = "Ocean Deep          PAL1.TNP";
        EXPECT_TRUE(ShowsText(m.graphics, 1, 40 - static_cast<int>(title.size()) / 2, title, 1));
      });
      rig.Esc();
    }
    rig.Run();
    // The sizes must agree before both vectors are indexed together. A look that finds no box
    // still adds "", so the text comparison below is what tells whether the right box was open.
    ASSERT_EQ(seen_boxes.size(), c.boxes.size());
    for (std::size_t k = 0; k < c.boxes.size(); ++k)
      EXPECT_NE(seen_boxes[k].find(c.boxes[k]), std::string::npos) << seen_boxes[k];
    EXPECT_EQ(rig.machine.mode(), plat::VideoMode::kText);
    if (c.shown < 0) {
      EXPECT_EQ(rig.List().ListIndex(), c.selected);  // nothing was shown
      continue;
    }
    ASSERT_TRUE(seen.reached);
    EXPECT_EQ(seen.registers, TestColours(1));
    EXPECT_EQ(seen.index, c.shown);
    EXPECT_EQ(seen.file, "PAL1.TNP");
    EXPECT_EQ(seen.caption, "Ocean Deep");
  }
}

// A value the start-up check holds as the nearest 32-bit value is read the
// same way: no box, and the value masked to its six-bit levels.
TEST(ViewerSteps, AValueOutsideThe32BitRangeIsShownAsTheStartUpCheckHeldIt) {
  ViewerRig rig;
  rig.WritePal("pal1.tnp", "Ocean_Deep", TestColours(1));
  std::string bytes = PalBytes("Huge", TestColours(9));
  // The start of colour 1's line, just past the description's line end: offset 6 for "Huge". The
  // replacement stops before the next line end, so the file keeps its 13 value lines.
  const std::size_t colour1 = bytes.find("\r\n") + 2;
  bytes.replace(colour1, bytes.find("\r\n", colour1) - colour1, " 99999999999 ");
  rig.dir.Write("huge.tnp", bytes);
  rig.LoadList({Item("Ocean Deep", "PAL1.TNP"), Item("Huge", "HUGE.TNP")});
  rig.Key(' ');
  Seen seen;
  Record(rig, seen);
  rig.Esc();
  rig.Run();
  ASSERT_TRUE(seen.reached);
  Colours expected = TestColours(9);
  // 99999999999 is above 2147483647 and is held as 7FFFFFFFh. The mask leaves six bits of each
  // byte, 3F3F3Fh, so colour 1 comes out white.
  expected[0] = 0x7FFFFFFF & 0x3F3F3F;
  EXPECT_EQ(seen.registers, expected);
  EXPECT_EQ(seen.file, "HUGE.TNP");
}

TEST(ViewerSteps, RegistersTakeOnlyTheSixBitComponents) {
  ViewerRig rig;
  Colours colours = TestColours(1);
  // The low byte 40h has just the bit above the six, so that component drops to 0 instead of
  // staying at its maximum. The next values set bit 6 in every byte, all bits through -1, and a
  // bit above the three components.
  colours[0] = 4144960;  // 3F3F40h
  colours[1] = 0x7F7F7F;
  colours[2] = -1;
  colours[3] = 0x40000000 | plat::MakeColour(1, 2, 3);
  colours[4] = 4144959;
  rig.WritePal("wild.tnp", "Wild", colours);
  rig.LoadList({Item("Wild", "WILD.TNP")});
  Seen seen;
  Record(rig, seen);
  rig.Esc();
  rig.Run();
  // Starts from the values written to the file, as the white in colours[4] and the untouched test
  // colours after it are within range and must come through unchanged.
  Colours masked = colours;
  masked[0] = 0x3F3F00;
  masked[1] = 0x3F3F3F;
  masked[2] = 0x3F3F3F;
  masked[3] = plat::MakeColour(1, 2, 3);
  EXPECT_EQ(seen.registers, masked);
}

TEST(ViewerSteps, KeysStepToggleOrDoNothing) {
  // The two results tell the actions apart: index 1 means a step, a white register 0 means a
  // toggle, and 0 with 0 means that the key was ignored. The extended keys carry the codes of W
  // and space, so they show that the viewer does not take a scan code for a character.
  const struct {
    const char* name;
    std::function<void(ViewerRig&)> input;
    int index;
    ColourValue reg0;
  } cases[] = {
      {"space", [](ViewerRig& r) { r.Key(' '); }, 1, 0},
      {"W", [](ViewerRig& r) { r.Key('W'); }, 0, kWhite},
      {"w", [](ViewerRig& r) { r.Key('w'); }, 0, kWhite},
      {"x", [](ViewerRig& r) { r.Key('x'); }, 0, 0},
      {"Enter", [](ViewerRig& r) { r.Key('\r'); }, 0, 0},
      // An extended key whose scan code is the letter W (F11).
      {"extended W", [](ViewerRig& r) { r.script().Ext('W'), r.Settle(); }, 0, 0},
      {"extended space", [](ViewerRig& r) { r.script().Ext(' '), r.Settle(); }, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewerRig rig;
    ThreeFiles(rig);
    c.input(rig);
    Seen seen;
    Record(rig, seen);
    // Esc also proves that an ignored key did not close the viewer: had it done so, the check
    // before this would be unread and Run() would fail.
    rig.Esc();
    rig.Run();
    ASSERT_TRUE(seen.reached);
    EXPECT_EQ(seen.index, c.index);
    EXPECT_EQ(seen.reg0, c.reg0);
  }
}

TEST(ViewerSteps, MouseButtonsCountUntilTheLastRelease) {
  using plat::kButtonLeft;
  using plat::kButtonMiddle;
  using plat::kButtonRight;
  // The inputs write to the raw script, without the rig's settling no-ops, so that the exact order
  // of presses, keys and releases is what gets tested. One Settle() follows the whole input.
  const struct {
    const char* name;
    std::function<void(plat::Script&)> input;
    bool leaves;
    int index;
    ColourValue reg0;
  } cases[] = {
      {"left", [](plat::Script& s) { s.Press(kButtonLeft).Wait(30).Release(kButtonLeft); }, false,
       1, 0},
      {"right", [](plat::Script& s) { s.Press(kButtonRight).Wait(30).Release(kButtonRight); },
       false, 0, kWhite},
      {"middle", [](plat::Script& s) { s.Press(kButtonMiddle).Wait(30).Release(kButtonMiddle); },
       false, 0, 0},
      {"both at once",
       [](plat::Script& s) {
         s.Press(kButtonLeft | kButtonRight).Wait(30).Release(kButtonLeft | kButtonRight);
       },
       true, 0, 0},
      {"right pressed and released while left is held",
       [](plat::Script& s) {
         // Right is already up when left is released, but it still counts: the buttons pressed
         // during one hold are gathered until none is down, and left with right means return.
         s.Press(kButtonLeft).Wait(30).Press(kButtonRight).Wait(30).Release(kButtonRight);
         s.Wait(30).Release(kButtonLeft);
       },
       true, 0, 0},
      {"left pressed after right, released first",
       [](plat::Script& s) {
         s.Press(kButtonRight).Wait(30).Press(kButtonLeft).Wait(30).Release(kButtonLeft);
         s.Wait(30).Release(kButtonRight);
       },
       true, 0, 0},
      {"left, then right after the release",
       [](plat::Script& s) {
         // All buttons are up between the two clicks, so each acts alone: left steps to index 1,
         // then right turns the background white. Gathered together they would have left the
         // viewer.
         s.Press(kButtonLeft).Wait(30).Release(kButtonLeft);
         s.Press(kButtonRight).Wait(30).Release(kButtonRight);
       },
       false, 1, kWhite},
      {"a key before the click is overridden",
       [](plat::Script& s) { s.Key('W').Press(kButtonLeft).Wait(30).Release(kButtonLeft); }, false,
       1, 0},
      {"a key while the button is held is read on the next pass",
       [](plat::Script& s) {
         // The W is not lost during the hold. The release steps to index 1, and the key then
         // toggles the background, so both effects show.
         s.Press(kButtonLeft).Wait(30).Key('W').Wait(30).Release(kButtonLeft);
       },
       false, 1, kWhite},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewerRig rig;
    ThreeFiles(rig);
    c.input(rig.script());
    rig.Settle();
    Seen seen;
    Record(rig, seen);
    rig.Esc();
    // Cases that leave do so with steps still queued, which the default Run() would report as a
    // failure.
    rig.Run(c.leaves ? ViewerRig::Steps::kSomeLeft : ViewerRig::Steps::kAllRun);
    EXPECT_EQ(rig.machine.mode(), plat::VideoMode::kText);
    EXPECT_EQ(seen.reached, !c.leaves);
    // The unread events add up as two no-ops from Settle(), the check, Esc and its own two no-ops,
    // six in all. A smaller number would mean that the viewer stayed on after the release.
    if (c.leaves) {
      // Left on release: Settle, the check, Esc and its Settle are never reached.
      EXPECT_EQ(rig.backend.script().events().size(), 6u);
      continue;
    }
    EXPECT_EQ(seen.index, c.index);
    EXPECT_EQ(seen.reg0, c.reg0);
  }
}

TEST(ViewerSteps, WithoutAMouseDriverTheKeyboardWorksAlone) {
  ViewerRig rig(plat::MouseHardware::kVectorZero);
  ThreeFiles(rig);
  // With a working mouse, both buttons together would end the visit. Here the press must have no
  // effect, so the space still steps to index 1 and the check is reached.
  rig.script().Press(plat::kButtonLeft | plat::kButtonRight).Wait(30);
  rig.Key(' ');
  Seen seen;
  Record(rig, seen);
  rig.Esc();
  rig.Run();
  ASSERT_TRUE(seen.reached);
  EXPECT_EQ(seen.index, 1);
  EXPECT_EQ(rig.machine.mouse.interrupts(), 0);
}

TEST(ViewerSteps, LeavingAfterAToggleAndTheNextVisitStartsOnBlack) {
  ViewerRig rig;
  ThreeFiles(rig);
  Seen first_visit, second_visit;
  // Leaves the first visit in a state unlike the starting one, on the second entry and on white,
  // so that the next visit shows what is carried over: the list's selection is, the background is
  // not.
  rig.Key(' ').Key('W');
  Record(rig, first_visit);
  rig.Esc();
  rig.Run();
  EXPECT_EQ(rig.machine.mode(), plat::VideoMode::kText);
  EXPECT_EQ(rig.List().ListIndex(), 1);
  EXPECT_EQ(rig.FileLabel(), "PAL2.TNP");

  // The same rig and list serve the second visit; its steps are added after the first Run() has
  // returned.
  Record(rig, second_visit);
  rig.Esc();
  rig.Run();
  EXPECT_EQ(first_visit.reg0, kWhite);
  EXPECT_EQ(second_visit.reg0, 0);
  EXPECT_EQ(second_visit.index, 1);
  EXPECT_EQ(second_visit.registers, TestColours(2));
  EXPECT_EQ(rig.machine.mode(), plat::VideoMode::kText);
}

TEST(ViewerSteps, AnEmptyListReturnsAtOnce) {
  ViewerRig rig;
  rig.LoadList({});
  // A single key put straight into the script, without settling no-ops, so that the count after
  // Run() is exactly 1 if the viewer returned before its first poll.
  rig.script().Key('x');
  rig.Run(ViewerRig::Steps::kSomeLeft);
  EXPECT_EQ(rig.machine.mode(), plat::VideoMode::kText);
  EXPECT_EQ(rig.backend.script().events().size(), 1u);  // no input was read
  EXPECT_EQ(rig.List().ListIndex(), -1);
  EXPECT_EQ(rig.handler_runs, 0);
}

}  // namespace
}  // namespace viewer_test
