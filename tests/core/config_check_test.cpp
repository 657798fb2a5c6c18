/*
 * Runs RunStartupCheck on prepared directories and compares both the message boxes it shows and
 * the files it leaves. Each test first writes its files, then queues the expected boxes in the
 * order they will appear, and only then calls Run, because the script is consumed while the check
 * is running. Run also makes sure that the queue is used up and the status form is gone. The order
 * file tarnelpl.ord is then read back byte for byte, since its line ends, letter case and order
 * are part of what is tested.
 */
#include "core/config_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/palette_file.h"
#include "forms/startup_check.h"
#include "forms/status_form.h"
#include "headless_files_fixture.h"
#include "platform/dos_files.h"

namespace {

using testing_support::HeadlessFilesTest;
using testing_support::TempDir;

constexpr const char* kListError = "List File Error:";

// A whole palette file as literal bytes (the default greys), so the check
// is tested against the layout itself rather than against the writer.
std::string GoodPal() {
  // Thirteen greys whose three bytes are equal, rising by 4 from 12 to 60: the first is 12 * 65793
  // = 789516, or 0x0C0C0C.
  return "Good\r\n 789516 \r\n 1052688 \r\n 1315860 \r\n 1579032 \r\n 1842204 \r\n"
         " 2105376 \r\n 2368548 \r\n 2631720 \r\n 2894892 \r\n 3158064 \r\n 3421236 \r\n"
         " 3684408 \r\n 3947580 \r\n";
}
// A palette whose 13th value is missing: one box when checked, and the
// repair gives GoodPal() back.
std::string ShortPal() {
  const std::string good = GoodPal();
  // Cuts the last 11 bytes, so the literal must match the end of GoodPal() exactly.
  return good.substr(0, good.size() - std::string(" 3947580 \r\n").size());
}

// The last line gets a CR LF too, and an empty string becomes an empty line.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

std::string NotExisting(const std::string& name) {
  return "File: " + name + " does not exist.\r\nPress OK to remove from list.";
}
const std::string kMoreThan50 =
    "More than 50 palette files in list.\r\nList will be truncated.\r\nPress OK to remove from "
    "list.";
const std::string kWriteFailed = "Error Writing File.\r\ntarnelpl.ord";
const std::string kNoneInList =
    "There are no palette files in list.\r\nList will be generated from palette files "
    "available.\r\nPress OK to generate list.";

class ConfigCheck : public HeadlessFilesTest {
 protected:
  // The upper-case names of the given files in byte order, the order in
  // which the directory is listed whatever the file system's own.
  static std::vector<std::string> InByteOrder(const std::vector<std::string>& names) {
    // Byte order is not number order: f2.tnp and f10.tnp come back as F10.TNP, F2.TNP.
    std::vector<std::string> order;
    for (const std::string& name : names) order.push_back(plat::DosUpper(name));
    std::sort(order.begin(), order.end());
    return order;
  }
  // Returns the names in number order and lower case, so a test on a generated list has to pass
  // them through InByteOrder.
  std::vector<std::string> WriteGoodPals(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      names.push_back("f" + std::to_string(i) + ".tnp");
      dir.Write(names.back(), GoodPal());
    }
    return names;
  }
  // An expected box that never came leaves steps in the script, which AllBoxesShown reports. Files
  // are to be compared after this returns.
  void Run() {
    RunStartupCheck();
    EXPECT_TRUE(AllBoxesShown());
    EXPECT_EQ(tk::FindForm("StatusForm"), nullptr);
  }
};

TEST_F(ConfigCheck, EmptyDirectoryGetsTheBuiltInsAfterOneBox) {
  // Queued ahead of the box's own check, so it runs while that same box is waiting for its answer.
  script().Call([](plat::Machine&) {  // while the box shows
    EXPECT_EQ(tk::ControlOf<tk::Label>("StatusForm", "LabMessage").caption(),
              "Checking Configuration Files");
    EXPECT_TRUE(tk::FindForm("StatusForm")->visible());
  });
  ExpectBox("Files Missing.",
            "There are no palette files or\r\n   an order file present.\r\n      Click OK to "
            "create them.");
  Run();
  std::vector<std::string> expected;
  std::string order;
  for (int i = 0; i < 10; ++i) {
    expected.push_back("pal" + std::to_string(i) + ".tnp");
    order += expected.back() + "\r\n";
  }
  expected.push_back("tarnelpl.ord");
  EXPECT_EQ(dir.Names(), expected);
  EXPECT_EQ(dir.Read("tarnelpl.ord"), order);
}

// The single box shows that the listed names are looked up only after the built-ins are made, or
// each of the ten would be reported as missing.
TEST_F(ConfigCheck, OrderFileWithoutPalettesKeepsItsNamesAgainstTheBuiltIns) {
  std::string order;
  for (int i = 0; i < 10; ++i) order += "pal" + std::to_string(i) + ".tnp\r\n";
  dir.Write("tarnelpl.ord", order);
  ExpectBox("Files Missing.",
            "There are no palette files present.\r\n      Click OK to create them.");
  Run();
  EXPECT_EQ(dir.Read("tarnelpl.ord"), order);
  // Ten palettes and the order file.
  EXPECT_EQ(dir.Names().size(), 11u);
}

TEST_F(ConfigCheck, OrderFileNamingNothingUsableIsGeneratedFromTheBuiltIns) {
  dir.Write("TARNELPL.ORD", "other.tnp\r\n");
  ExpectBox("Files Missing.",
            "There are no palette files present.\r\n      Click OK to create them.");
  // The boxes follow the steps of the check: the built-ins are made, the one listed name is
  // dropped, and the list that is now empty is generated.
  ExpectBox(kListError, NotExisting("other.tnp"));
  ExpectBox(kListError, kNoneInList);
  Run();
  std::vector<std::string> pals;
  for (int i = 0; i < 10; ++i) pals.push_back("pal" + std::to_string(i) + ".tnp");
  // A generated list has upper-case names, unlike the one written along with the built-ins, and
  // goes into the existing file whatever the case of its name.
  EXPECT_EQ(dir.Read("TARNELPL.ORD"), Lines(InByteOrder(pals)));
  EXPECT_FALSE(dir.Exists("tarnelpl.ord"));
}

TEST_F(ConfigCheck, PalettesWithoutOrderFileGiveTheFirst50InByteOrderOfTheirNames) {
  TempDir outside;
  outside.Write("out.tnp", "");
  // A link to an empty file elsewhere: following it would list it or repair the file outside,
  // which must stay empty.
  ASSERT_EQ(symlink(outside.File("out.tnp").c_str(), dir.File("link.tnp").c_str()), 0);
  ASSERT_EQ(symlink("/nonexistent", dir.File("dang.tnp").c_str()), 0);
  // Opening a FIFO for reading waits for a writer, so a check that tried it would hang here.
  ASSERT_EQ(mkfifo(dir.File("fifo.tnp").c_str(), 0644), 0);
  ASSERT_EQ(mkdir(dir.File("dir.tnp").c_str(), 0755), 0);
  // Nine characters before the dot are one too many for a DOS name. The file is empty, so it would
  // be repaired if it counted as a palette.
  dir.Write("longname1.tnp", "");
  std::vector<std::string> names = WriteGoodPals(55);
  Run();  // no box: the oddities are not palette files of this directory
  std::vector<std::string> first50 = InByteOrder(names);
  // The cut comes after the sort, so F54, F6, F7, F8 and F9 are the five left out, not f50 to f54.
  first50.resize(50);
  EXPECT_EQ(dir.Read("tarnelpl.ord"), Lines(first50));
  EXPECT_EQ(outside.Read("out.tnp"), "");
  EXPECT_EQ(dir.Read("longname1.tnp"), "");
}

// Both files exist side by side on a case-sensitive file system, yet the list may hold the shared
// upper-case name only once.
TEST_F(ConfigCheck, NamesDifferingOnlyInCaseCountOnce) {
  dir.Write("dup.tnp", GoodPal());
  dir.Write("DUP.TNP", GoodPal());
  Run();
  EXPECT_EQ(dir.Read("tarnelpl.ord"), "DUP.TNP\r\n");
}

// Covers what the list accepts as well as what it drops. A repeat in another case stays, spaces
// around a name are trimmed, a comma separates two names on one line, and a file need not end in
// .tnp.
TEST_F(ConfigCheck, InvalidOrderNamesAreReportedAndRemoved) {
  WriteGoodPals(2);
  dir.Write("a.tnp", GoodPal());
  dir.Write("notes.txt", "any normal file");
  dir.Write("tarnelpl.ord",
            Lines({"f1.tnp", "../a.tnp", "/etc/passwd", "*.tnp", "gone.tnp", "F1.TNP", "",
                   "  notes.txt  ", "a.tnp,f0.tnp", "Toolongname.tnp"}));
  // The boxes must be queued in the order of the lines, with the empty line reported as a missing
  // file with no name.
  for (const char* bad : {"../a.tnp", "/etc/passwd", "*.tnp", "gone.tnp", ""})
    ExpectBox(kListError, NotExisting(bad));
  ExpectBox(kListError, NotExisting("Toolongname.tnp"));
  Run();
  EXPECT_EQ(dir.Read("tarnelpl.ord"), Lines({"f1.tnp", "F1.TNP", "notes.txt", "a.tnp", "f0.tnp"}));
}

TEST_F(ConfigCheck, MoreThan50ValidNamesAreCutTo50) {
  std::vector<std::string> names = WriteGoodPals(51);
  std::vector<std::string> fifty(names.begin(), names.begin() + 50);
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool truncated;
  };
  // The 51st line is enough for the truncation box even though its file is missing, and no box
  // about the missing file follows.
  std::vector<std::string> fifty_and_bad = fifty;
  fifty_and_bad.push_back("missing.tnp");
  const Case cases[] = {
      {"51 valid", names, true},
      {"50 valid and an invalid line", fifty_and_bad, true},
      {"exactly 50", fifty, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("tarnelpl.ord", Lines(c.lines));
    // The inode number tells whether the file was replaced by a new one, which equal contents
    // alone would not show.
    struct stat before {
    }, after{};
    ASSERT_EQ(stat(dir.File("tarnelpl.ord").c_str(), &before), 0);
    if (c.truncated) ExpectBox(kListError, kMoreThan50);
    Run();
    EXPECT_EQ(dir.Read("tarnelpl.ord"), Lines(fifty));
    ASSERT_EQ(stat(dir.File("tarnelpl.ord").c_str(), &after), 0);
    EXPECT_EQ(before.st_ino != after.st_ino, c.truncated);  // replaced only when cut
  }
}

// A file with no names is treated like one whose names were all removed: one box, then a list made
// from the palettes present.
TEST_F(ConfigCheck, EmptyOrderFileIsRegenerated) {
  std::vector<std::string> names = WriteGoodPals(3);
  dir.Write("tarnelpl.ord", "");
  ExpectBox(kListError, kNoneInList);
  Run();
  EXPECT_EQ(dir.Read("tarnelpl.ord"), Lines(InByteOrder(names)));
}

TEST_F(ConfigCheck, FailedOrderFileWritesAreReportedAsSaveReportsThemAndKeepTheOldFile) {
  WriteGoodPals(2);
  // The missing name forces a rewrite in each case, so every round reaches the write that is made
  // to fail.
  const std::string order = Lines({"f0.tnp", "gone.tnp"});
  struct Case {
    const char* what;
    plat::FileFaults faults;
    mode_t order_mode;
    mode_t dir_mode;
  };
  const Case cases[] = {
      {"read-only order file", {}, 0444, 0755},
      {"read-only directory", {}, 0644, 0555},
      {"disk full", {.write = 1, .error = ENOSPC}, 0644, 0755},
      {"rename fails", {.rename = 1}, 0644, 0755},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("tarnelpl.ord", order);
    ASSERT_EQ(chmod(dir.File("tarnelpl.ord").c_str(), c.order_mode), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), c.dir_mode), 0);
    ExpectBox(kListError, NotExisting("gone.tnp"));
    ExpectBox(kListError, kWriteFailed);
    {
      // The faults cover the check alone and end before the files are compared.
      plat::FileFaultScope faults(c.faults);
      Run();
    }
    // Both modes must be back to writable before the next round writes the order file again.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(dir.File("tarnelpl.ord").c_str(), 0644), 0);
    EXPECT_EQ(dir.Read("tarnelpl.ord"), order);
    EXPECT_EQ(dir.Names().size(), 3u);  // no temporary left
  }

  // Removed while the directory is still writable, as unlink needs write permission on the
  // directory.
  ASSERT_EQ(unlink(dir.File("tarnelpl.ord").c_str()), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  ExpectBox(kListError, kWriteFailed);  // generating it as well
  Run();
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  EXPECT_FALSE(dir.Exists("tarnelpl.ord"));
}

// LF alone is read with LF and rewritten with CR LF; CR alone reads as it
// stands and is rewritten only for what the check removes.
TEST_F(ConfigCheck, OrderFileLineEndsLfAloneRewrittenCrAloneKept) {
  // The lists put f2 before f0, so a list generated anew in byte order could not pass for a kept
  // one.
  WriteGoodPals(3);
  const struct {
    const char* what;
    std::string order;
    std::vector<std::string> boxes;
    std::string after;  // "" = unchanged
  } cases[] = {
      {"LF alone", "f2.tnp\nf0.tnp\n", {}, "f2.tnp\r\nf0.tnp\r\n"},
      {"LF alone, no line end at the end", "f2.tnp\nf0.tnp", {}, "f2.tnp\r\nf0.tnp\r\n"},
      {"LF alone with a missing name",
       "f2.tnp\ngone.tnp\nf0.tnp\n",
       {NotExisting("gone.tnp")},
       "f2.tnp\r\nf0.tnp\r\n"},
      {"CR LF after the first name, LF after the others",
       "f2.tnp\r\nf1.tnp\nf0.tnp\n",
       {},
       "f2.tnp\r\nf1.tnp\r\nf0.tnp\r\n"},
      {"CR alone", "f2.tnp\rf0.tnp\r", {}, ""},
      {"CR alone with a missing name",
       "f2.tnp\rgone.tnp\rf0.tnp\r",
       {NotExisting("gone.tnp")},
       "f2.tnp\r\nf0.tnp\r\n"},
  };
  // What is kept depends on the line end and on removals: CR alone stays byte for byte with no
  // name missing, but dropping gone.tnp rewrites the whole file with CR LF.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("tarnelpl.ord", c.order);
    for (const std::string& box : c.boxes) ExpectBox(kListError, box);
    Run();
    EXPECT_TRUE(AllBoxesShown());
    EXPECT_EQ(dir.Read("tarnelpl.ord"), c.after.empty() ? c.order : c.after);
  }
}

TEST_F(ConfigCheck, UnreadableOrderFileIsReportedAndKept) {
  dir.Write("f0.tnp", GoodPal());
  dir.Write("tarnelpl.ord", "f0.tnp\r\n");
  // A list that cannot be opened is not taken for an empty one: no box offers to generate it, and
  // the file stays as it was.
  ExpectBox(kListError, "Error Opening File.");
  plat::FileFaultScope faults({.open = 2});  // the palette file is opened first
  Run();
  EXPECT_EQ(dir.Read("tarnelpl.ord"), "f0.tnp\r\n");
}

TEST_F(ConfigCheck, ProgressBarGrowsBeforeEachFileIsChecked) {
  struct Case {
    int files;
    std::vector<int> bar;  // cells before the first files; the last file always sees 41
  };
  // The cells are 41 * (k + 1) / files, rounded with halves to even: for 3 files 13.67 gives 14,
  // 27.33 gives 27 and the last gives 41.
  const Case cases[] = {{1, {41}}, {3, {14, 27, 41}}, {82, {0, 1}}};  // 41 / 82 = 0.5 gives 0
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files);
    // Clears the last round's files, which would otherwise add to the file count that the bar is
    // divided by.
    for (const std::string& name : dir.Names()) unlink(dir.File(name).c_str());
    // A short palette brings up one box per file, and that pause is what lets the script look at
    // the bar.
    for (int i = 0; i < c.files; ++i) dir.Write("s" + std::to_string(i) + ".tnp", ShortPal());
    // Only s0.tnp is listed, yet each file in the directory is checked and moves the bar.
    dir.Write("tarnelpl.ord", "s0.tnp\r\n");
    for (int k = 0; k < c.files; ++k) {
      // -1 means the case gives no value for this file, so with 82 files only the first two and
      // the last have their bar compared.
      const int expected = k == c.files - 1                     ? kProgressBarCells
                           : k < static_cast<int>(c.bar.size()) ? c.bar[k]
                                                                : -1;
      // The value is captured by copy because the step runs later, inside Run, when this loop is
      // over.
      script().Call([expected](plat::Machine&) {
        const tk::Label& progress = tk::ControlOf<tk::Label>("StatusForm", "LabProgress");
        if (expected >= 0) {
          EXPECT_EQ(progress.caption(), std::string(expected, kProgressBlock));
        }
        EXPECT_EQ(progress.alignment(), tk::Align::kLeft);
        EXPECT_EQ(tk::ControlOf<tk::Label>("StatusForm", "LabMessage").caption(),
                  "Checking Palette Files");
        EXPECT_TRUE(tk::FindForm("StatusForm")->visible());
      });
      script().Enter();
    }
    Run();
    EXPECT_EQ(dir.Read("s0.tnp"), GoodPal());  // repaired with the default grey
  }
}

}  // namespace
