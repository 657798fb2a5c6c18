/*
 * Drives the two palette lists of the list form against real files in a temporary directory. A
 * test writes .tnp files and sometimes an order file, calls the fill functions and compares the
 * 32-character items on show. FillAllPalList comes first and also builds the table PalFileList;
 * FillSelPalList then follows tarnelpl.ord, and SaveOrderFile turns the right list back into that
 * file. A message box waits for a key, so its expectation has to be queued in the rig's script
 * before the call that opens it.
 */
#include "core/pal_lists.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "core/check_record.h"
#include "core/config_check.h"
#include "core/globals.h"
#include "forms/list_fill.h"
#include "forms/main_pal.h"
#include "platform/dos_files.h"
#include "platform/headless.h"
#include "platform/machine.h"
#include "support/program_rig.h"
#include "toolkit/toolkit.h"

namespace {

using testing_support::TempDir;

std::string PalFile(const std::string& description) {
  std::string bytes = description + "\r\n";
  for (int i = 0; i < 13; ++i) bytes += " 0 \r\n";
  return bytes;
}

// The program rig with the list form loaded, both lists empty.
class PalListsTest : public ::testing::Test {
 protected:
  PalListsTest() { LoadMainPalShowing({}, -1); }
  tk::ListBox& All() { return AllPalList(); }
  tk::ListBox& Sel() { return SelectedPalList(); }
  std::vector<std::string> Items(const tk::ListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
    return items;
  }
  // The next message box must have this title and names `text`; Enter closes it.
  void ExpectBox(const std::string& title, const std::string& text) {
    // The step runs later, while the box is open, so it copies both strings instead of referring
    // to arguments that are gone by then. Box lines are joined with line feeds, so `text` must lie
    // within one line to be found.
    rig_.script().Call([title, text](plat::Machine&) {
      const std::optional<tk::MessageBoxView> box = tk::OpenMessageBox();
      ASSERT_TRUE(box.has_value()) << "no message box";
      EXPECT_EQ(box->title, title);
      std::string lines;
      for (const std::string& line : box->lines) lines += line + "\n";
      EXPECT_NE(lines.find(text), std::string::npos) << lines;
    });
    rig_.script().Enter();
  }
  bool AllBoxesShown() { return rig_.script().empty(); }

  // Declared before dir_, which refers into it: members are built in this order.
  testing_support::ProgramRig rig_;
  TempDir& dir_ = rig_.dir;
};

// An item is the description in 20 columns followed by the file name in 12. The split goes by
// position and strips the padding, so what was cut stays cut: "A description longer" is all that
// comes back in the second case.
TEST(ListItem, PadsOrCutsBothFieldsAndSplitsBack) {
  struct Case {
    PalFileEntry entry;
    std::string item;
    std::string name;
    std::string description;
  } cases[] = {
      {{"PAL3.TNP", "Mono Grey-Blue"},
       "Mono Grey-Blue      PAL3.TNP    ",
       "PAL3.TNP",
       "Mono Grey-Blue"},
      {{"A.TNP", "A description longer than twenty"},
       "A description longerA.TNP       ",
       "A.TNP",
       "A description longer"},
      {{"X.TNP", ""}, "                    X.TNP       ", "X.TNP", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListItem(c.entry), c.item);
    EXPECT_EQ(ItemFileName(c.item), c.name);
    EXPECT_EQ(ItemDescription(c.item), c.description);
  }
}

// The shown description differs from the stored one: underscores turn into spaces, text from a
// comma on is dropped and the rest is cut at 20 characters. Sorting goes by the whole item, hence
// C.TNP, B.TNP, A.TNP.
TEST_F(PalListsTest, FillAllListsEveryFileSortedWithItsShownDescription) {
  dir_.Write("b.tnp", PalFile("Mono_Grey-Blue"));
  dir_.Write("a.tnp", PalFile("Zebra,stripes"));
  dir_.Write("c.tnp", PalFile("A_description_longer_than_twenty"));
  dir_.Write("notes.txt", "not a palette\r\n");
  // No file holds a 7, so an entry that the fill leaves alone would show up in the last check.
  CurPal.fill(7);

  FillAllPalList(true);

  EXPECT_EQ(Items(All()), (std::vector<std::string>{
                              "A description longerC.TNP       ",
                              "Mono Grey-Blue      B.TNP       ",
                              "Zebra               A.TNP       ",
                          }));
  // The table follows the directory's own order; entry 0 is blank.
  const std::vector<std::string> listing = plat::ListFiles("*.tnp");
  ASSERT_EQ(PalFileList.size(), 4u);
  EXPECT_EQ(ListItem(PalFileList[0]), std::string(32, ' '));
  for (std::size_t i = 0; i < listing.size(); ++i)
    EXPECT_EQ(ItemFileName(ListItem(PalFileList[i + 1])), listing[i]);
  for (ColourValue v : CurPal) EXPECT_EQ(v, 0);
}

// The 101st file is what brings the box. With false the same files give no box and still a list of
// 100.
TEST_F(PalListsTest, TooManyFilesWarnsOnceWhenAskedAndListsTheFirstHundred) {
  for (int i = 0; i < 100; ++i) dir_.Write("p" + std::to_string(i) + ".tnp", PalFile("d"));
  FillAllPalList(true);  // exactly 100: no box (a box would exhaust the script)
  EXPECT_EQ(All().ListCount(), 100);

  dir_.Write("extra.tnp", PalFile("d"));
  All().Clear();
  ExpectBox("Too many Files:", "More than 100 Palette Files.");
  FillAllPalList(true);
  EXPECT_TRUE(AllBoxesShown());
  EXPECT_EQ(All().ListCount(), 100);
  EXPECT_EQ(PalFileList.size(), 101u);

  All().Clear();
  FillAllPalList(false);
  EXPECT_EQ(All().ListCount(), 100);
}

// 150 palette files: the left list holds the first 100 (P001 to P100), the
// right one every palette file the order file names, the others too.
TEST_F(PalListsTest, SelectedListKeepsOrderNamesBeyondTheHundredAndSaveLosesNone) {
  // Pads to three digits, 7 giving P007.TNP, so that name order equals number order. A longer
  // number would make the unsigned count of zeros wrap round.
  auto name = [](int i) {
    std::string digits = std::to_string(i);
    return "P" + std::string(3 - digits.size(), '0') + digits + ".TNP";
  };
  for (int i = 150; i >= 1; --i) dir_.Write(name(i), PalFile("Pal_" + std::to_string(i)));
  dir_.Write("NOTES.TXT", "a normal file, but no palette");
  // P120.TNP stands here twice and has to stay twice; P120, P150 and P101 lie beyond the hundred
  // of the left list. NOTES.TXT exists but is no palette, so seven lines give six items, and the
  // save writes six lines.
  const std::string order =
      "P120.TNP\r\nP001.TNP\r\nP150.TNP\r\nNOTES.TXT\r\nP101.TNP\r\nP100.TNP\r\nP120.TNP\r\n";
  dir_.Write("tarnelpl.ord", order);

  FillAllPalList(false);
  FillSelPalList();
  std::vector<std::string> first100, listed;
  for (int i = 1; i <= 100; ++i) first100.push_back(name(i));
  for (const std::string& item : Items(All())) listed.push_back(ItemFileName(item));
  // The list sorts by description, where "Pal 10" comes before "Pal 2", so the names are sorted
  // again before comparing.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, first100);
  EXPECT_EQ(Items(Sel()), (std::vector<std::string>{
                              "Pal 120             P120.TNP    ",
                              "Pal 1               P001.TNP    ",
                              "Pal 150             P150.TNP    ",
                              "Pal 101             P101.TNP    ",
                              "Pal 100             P100.TNP    ",
                              "Pal 120             P120.TNP    ",
                          }));
  ASSERT_TRUE(SaveOrderFile());
  EXPECT_EQ(dir_.Read("tarnelpl.ord"),
            "P120.TNP\r\nP001.TNP\r\nP150.TNP\r\nP101.TNP\r\nP100.TNP\r\nP120.TNP\r\n");
}

TEST_F(PalListsTest, AFileThatCannotBeOpenedIsReportedAndListedWithoutDescription) {
  dir_.Write("only.tnp", PalFile("Kept_Out"));
  ExpectBox("Palette File Error:", "ONLY.TNP");
  {
    // The scope confines the fault to this fill. The file keeps its row, with 20 blanks for the
    // description that could not be read.
    plat::FileFaultScope faults({.open = 1});
    FillAllPalList(true);
  }
  EXPECT_TRUE(AllBoxesShown());
  EXPECT_EQ(Items(All()), std::vector<std::string>{"                    ONLY.TNP    "});
}

// The start-up check reads an order file of LF line ends with LF; when its
// rewrite with CR LF fails (here a read-only file), the list still holds
// every name the check kept, and a Save writes them all.
TEST_F(PalListsTest, FillSelReadsAnOrderFileOfLfLineEndsAsTheStartUpCheckDoes) {
  dir_.Write("one.tnp", PalFile("One"));
  dir_.Write("two.tnp", PalFile("Two"));
  dir_.Write("tri.tnp", PalFile("Tri"));
  const std::string order = "two.tnp\ntri.tnp\none.tnp\n";
  dir_.Write("tarnelpl.ord", order);
  ASSERT_EQ(chmod(dir_.File("tarnelpl.ord").c_str(), 0444), 0);
  CheckRecord check(CheckRecord::Writes::kDone);
  CheckConfigFiles(check);
  // The failed rewrite gives exactly one box and leaves the LF bytes in place, so the fill below
  // has to cope with them itself.
  ASSERT_EQ(check.texts(), std::vector<std::string>{OrderWriteBox("tarnelpl.ord").text});
  EXPECT_EQ(dir_.Read("tarnelpl.ord"), order);

  FillAllPalList(true);
  FillSelPalList();
  const std::vector<std::string> items = {"Two                 TWO.TNP     ",
                                          "Tri                 TRI.TNP     ",
                                          "One                 ONE.TNP     "};
  EXPECT_EQ(Items(Sel()), items);
  ASSERT_EQ(chmod(dir_.File("tarnelpl.ord").c_str(), 0644), 0);
  ASSERT_TRUE(SaveOrderFile(items).ok);
  EXPECT_EQ(dir_.Read("tarnelpl.ord"), "TWO.TNP\r\nTRI.TNP\r\nONE.TNP\r\n");
}

TEST_F(PalListsTest, FillSelFollowsTheOrderFileIgnoringCaseAndUnknownNames) {
  dir_.Write("one.tnp", PalFile("One"));
  dir_.Write("two.tnp", PalFile("Two"));
  FillAllPalList(true);

  FillSelPalList();  // no order file: silently empty
  EXPECT_EQ(Sel().ListCount(), 0);

  // Four lines give three items: GONE.TNP has no file and is skipped, the trailing blanks of
  // ONE.TNP and the case of letters do not count, and the repeated name is kept.
  dir_.Write("tarnelpl.ord", "two.tnp\r\nGONE.TNP\r\nONE.TNP  \r\nTwo.Tnp\r\n");
  // One that is there but cannot be read is reported.
  ExpectBox("List File Error:", "tarnelpl.ord");
  {
    plat::FileFaultScope faults({.open = 1});
    FillSelPalList();
  }
  EXPECT_TRUE(AllBoxesShown());
  EXPECT_EQ(Sel().ListCount(), 0);

  FillSelPalList();
  EXPECT_EQ(Items(Sel()), (std::vector<std::string>{
                              "Two                 TWO.TNP     ",
                              "One                 ONE.TNP     ",
                              "Two                 TWO.TNP     ",
                          }));
}

// The save takes the name field of each item in list order and does not ask whether the file
// exists: neither TWO.TNP nor ONE.TNP is on disk here.
TEST_F(PalListsTest, SaveWritesOneLinePerItemAndAnEmptyListAsAnEmptyFile) {
  Sel().AddItem("Two                 TWO.TNP     ");
  Sel().AddItem("One                 ONE.TNP     ");
  Sel().AddItem("Two                 TWO.TNP     ");
  ASSERT_TRUE(SaveOrderFile());
  EXPECT_EQ(dir_.Read("tarnelpl.ord"), "TWO.TNP\r\nONE.TNP\r\nTWO.TNP\r\n");

  Sel().Clear();
  ASSERT_TRUE(SaveOrderFile());
  EXPECT_EQ(dir_.Read("tarnelpl.ord"), "");
}

TEST_F(PalListsTest, AFailedSaveIsReportedAndKeepsTheOldOrderFile) {
  dir_.Write("tarnelpl.ord", "OLD.TNP\r\n");
  Sel().AddItem("New                 NEW.TNP     ");
  ExpectBox("List File Error:", "tarnelpl.ord");
  // Starts as true so that only the call's own result can make the check below pass.
  bool saved = true;
  {
    plat::FileFaultScope faults({.write = 1});
    saved = SaveOrderFile();
  }
  EXPECT_FALSE(saved);
  EXPECT_TRUE(AllBoxesShown());
  EXPECT_EQ(dir_.Read("tarnelpl.ord"), "OLD.TNP\r\n");
}

// Each open resolves its name in the directory; filling must not read the
// whole directory again for every open, or its time grows with every file
// there (100 opens among 10,000 files took over half a second).
TEST_F(PalListsTest, FillAllReadsTheDirectoryOnceNotOncePerFile) {
  for (int i = 0; i < 100; ++i) dir_.Write("p" + std::to_string(i) + ".tnp", PalFile("d"));
  All().Clear();
  // This is a running count, so the test takes the difference across the fill. One reading for
  // each of the 100 opens would far exceed the bound of 2.
  const std::uint64_t before = plat::DirectoryReadings();
  FillAllPalList(false);
  EXPECT_EQ(All().ListCount(), 100);
  EXPECT_LE(plat::DirectoryReadings() - before, 2u);
}

}  // namespace
