// palmaker check [DIR]: the start-up's findings, one line each, and the
// files it would write, with the directory left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cli_run.h"
#include "core/headless_files_fixture.h"
#include "core/palette_file.h"
#include "forms/startup_check.h"
#include "platform/dos_files.h"
#include "support/temp_dir.h"

namespace cli_test {
namespace {

using testing_support::TempDir;

using Files = std::map<std::string, std::string>;

Files Snapshot(const TempDir& dir) {
  Files files;
  for (const std::string& name : dir.Names()) files[name] = dir.Read(name);
  return files;
}

void WriteAll(const TempDir& dir, const Files& files) {
  for (const auto& [name, bytes] : files) dir.Write(name, bytes);
}

struct Box {
  std::string title;
  std::string text;  // lines separated by CR LF
  std::string file;  // the file the box is about
};

// A directory with a short palette, one with Unix line ends, a good one,
// and an order file naming a file that is gone.
const Files kDamaged = {
    {"a.tnp", "Five\r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n"},
    {"b.tnp", "Unix\n 1 \n 2 \n 3 \n 4 \n 5 \n 6 \n 7 \n 8 \n 9 \n 10 \n 11 \n 12 \n 13 \n"},
    {"c.tnp", PalFileBytes("Good", DefaultGreyPalette())},
    {"tarnelpl.ord", "a.tnp\r\ngone.tnp\r\nc.tnp\r\nb.tnp\r\n"},
};

std::vector<Box> DamagedBoxes() {
  std::vector<Box> boxes;
  for (int record = 8; record <= 15; ++record)
    boxes.push_back({"Palette File Error:",
                     "No Value in record  " + std::to_string(record) +
                         "\r\n of file A.TNP\r\nPress OK to use default value.",
                     "A.TNP"});
  boxes.push_back({"Palette File Error:",
                   "Line ends repaired in\r\nfile B.TNP\r\nLines now end with CR LF.", "B.TNP"});
  boxes.push_back(
      {"List File Error:", "File: gone.tnp does not exist.\r\nPress OK to remove from list.",
       "tarnelpl.ord"});
  return boxes;
}

// The box's lines without the spaces around them, joined by one space.
std::string JoinedLine(const Box& box) {
  std::string line = box.file + ":";
  for (const std::string& part : testing_support::SplitBoxLines(box.text)) {
    const std::size_t first = part.find_first_not_of(' ');
    line += " " + part.substr(first, part.find_last_not_of(' ') + 1 - first);
  }
  return line + "\n";
}

class CheckVerb : public testing_support::HeadlessFilesTest {};

TEST_F(CheckVerb, ReportsWhatTheStartUpShowsAndWritesAndChangesNothing) {
  TempDir checked;
  WriteAll(checked, kDamaged);
  const CliOutcome outcome = RunCli({"check", checked.path()});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(Snapshot(checked), kDamaged);  // listing and bytes as they were

  // The start-up itself, in the window, on a copy of the same directory.
  WriteAll(dir, kDamaged);
  const std::vector<Box> boxes = DamagedBoxes();
  for (const Box& box : boxes) ExpectBox(box.title, box.text);
  RunStartupCheck();
  EXPECT_TRUE(AllBoxesShown());

  std::string expected;
  std::size_t box = 0;
  for (; box < 8; ++box) expected += JoinedLine(boxes[box]);
  expected += "A.TNP: would be rewritten\n";
  expected += JoinedLine(boxes[box++]);
  expected += "B.TNP: would be rewritten\n";
  expected += JoinedLine(boxes[box++]);
  expected += "tarnelpl.ord: would be rewritten\n";
  EXPECT_EQ(outcome.out, expected);

  // What the start-up changed is what the check said it would write.
  const Files after = Snapshot(dir);
  std::vector<std::string> changed;
  for (const auto& [name, bytes] : after)
    if (bytes != kDamaged.at(name)) changed.push_back(name);
  EXPECT_EQ(changed, (std::vector<std::string>{"a.tnp", "b.tnp", "tarnelpl.ord"}));
}

TEST_F(CheckVerb, AnEmptyDirectoryWouldReceiveTheBuiltIns) {
  TempDir empty;
  const CliOutcome outcome = RunCli({"check", empty.path()});
  EXPECT_EQ(outcome.status, 1);
  std::string expected =
      "*.tnp: There are no palette files or an order file present. Click OK to create them.\n";
  for (int i = 0; i < 10; ++i) expected += "pal" + std::to_string(i) + ".tnp: would be created\n";
  expected += "tarnelpl.ord: would be created\n";
  EXPECT_EQ(outcome.out, expected);
  EXPECT_TRUE(empty.Names().empty());
}

// The built-ins it would write count as files for the order file's check.
TEST_F(CheckVerb, AnOrderFileWithoutPalettesIsCheckedAgainstTheBuiltInsItWouldWrite) {
  std::string built_ins = "*.tnp: There are no palette files present. Click OK to create them.\n";
  for (int i = 0; i < 10; ++i) built_ins += "pal" + std::to_string(i) + ".tnp: would be created\n";
  const struct {
    std::string order;
    std::string after_built_ins;
  } cases[] = {
      {"pal0.tnp\r\npal9.tnp\r\n", ""},
      {"other.tnp\r\n",
       "tarnelpl.ord: File: other.tnp does not exist. Press OK to remove from list.\n"
       "tarnelpl.ord: There are no palette files in list. List will be generated from palette "
       "files available. Press OK to generate list.\n"
       "tarnelpl.ord: would be rewritten\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    TempDir checked;
    const Files files = {{"tarnelpl.ord", c.order}};
    WriteAll(checked, files);
    const CliOutcome outcome = RunCli({"check", checked.path()});
    EXPECT_EQ(outcome.out, built_ins + c.after_built_ins);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(Snapshot(checked), files);
  }
}

TEST_F(CheckVerb, ADirectoryInOrderGivesNoLineAndStatusZero) {
  TempDir clean;
  const Files files = {{"a.tnp", PalFileBytes("A", DefaultGreyPalette())},
                       {"tarnelpl.ord", "A.TNP\r\n"}};
  WriteAll(clean, files);
  const CliOutcome outcome = RunCli({"check", clean.path()});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(Snapshot(clean), files);
}

// A write the start-up would have refused gives the box the start-up shows
// for it, as a line, instead of "would be ...".
TEST_F(CheckVerb, WritesTheStartUpWouldFailGiveTheirBoxesAsLines) {
  const std::string gone =
      "tarnelpl.ord: File: gone.tnp does not exist. Press OK to remove from list.\n";
  const std::string order_failed = "tarnelpl.ord: Error Writing File. tarnelpl.ord\n";
  std::string short_a;
  for (int record = 8; record <= 15; ++record)
    short_a += "A.TNP: No Value in record  " + std::to_string(record) +
               " of file A.TNP Press OK to use default value.\n";
  const struct {
    const char* what;
    Files files;
    const char* order_kind;  // what takes the order file's name: "fifo", "dir" or ""
    bool read_only;
    std::string out;
  } cases[] = {
      {"read-only directory",
       {{"a.tnp", kDamaged.at("a.tnp")}, {"tarnelpl.ord", "a.tnp\r\ngone.tnp\r\n"}},
       "",
       true,
       short_a + "A.TNP: Error Opening File.\n" + gone + order_failed},
      {"order-file name taken by a FIFO",
       {{"c.tnp", kDamaged.at("c.tnp")}},
       "fifo",
       false,
       order_failed},
      {"order-file name taken by a directory",
       {{"c.tnp", kDamaged.at("c.tnp")}},
       "dir",
       false,
       order_failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir checked;
    WriteAll(checked, c.files);
    const std::string order = checked.File("tarnelpl.ord");
    const std::string kind = c.order_kind;
    ASSERT_EQ(kind == "fifo" ? mkfifo(order.c_str(), 0644) : 0, 0);
    ASSERT_EQ(kind == "dir" ? mkdir(order.c_str(), 0755) : 0, 0);
    ASSERT_EQ(c.read_only ? chmod(checked.path().c_str(), 0555) : 0, 0);
    const CliOutcome outcome = RunCli({"check", checked.path()});
    ASSERT_EQ(chmod(checked.path().c_str(), 0755), 0);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, "");
  }

  // The built-ins cannot be written: the start-up would end, saying why.
  TempDir empty;
  ASSERT_EQ(chmod(empty.path().c_str(), 0555), 0);
  const CliOutcome outcome = RunCli({"check", empty.path()});
  ASSERT_EQ(chmod(empty.path().c_str(), 0755), 0);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out,
            "*.tnp: There are no palette files or an order file present. Click OK to create "
            "them.\n");
  EXPECT_EQ(outcome.err.rfind("palmaker: cannot write pal0.tnp: the directory is read-only", 0), 0u)
      << outcome.err;
}

// A NUL in an order-file name is shown as \x00 with the rest of the name,
// so it does not cut the line to a name that exists.
TEST_F(CheckVerb, ANulInAnOrderFileNameIsShownEscaped) {
  TempDir checked;
  using namespace std::string_literals;
  WriteAll(checked,
           {{"p2.tnp", kDamaged.at("c.tnp")}, {"tarnelpl.ord", "P2.TNP\0xyz\r\nP2.TNP\r\n"s}});
  const CliOutcome outcome = RunCli({"check", checked.path()});
  EXPECT_EQ(outcome.out,
            "tarnelpl.ord: File: P2.TNP\\x00xyz does not exist. Press OK to remove from list.\n"
            "tarnelpl.ord: would be rewritten\n");
}

// A file that cannot be read is reported, so the check did not pass,
// though nothing would be written.
TEST_F(CheckVerb, AFileThatCannotBeReadGivesItsLineAndStatusOne) {
  const Files files = {{"a.tnp", PalFileBytes("A", DefaultGreyPalette())},
                       {"tarnelpl.ord", "A.TNP\r\n"}};
  const struct {
    plat::FileFaults faults;
    std::string out;
  } cases[] = {
      {{.open = 1}, "A.TNP: Error Opening File.\n"},
      {{.read = 1}, "A.TNP: Error Opening File.\n"},
      {{.open = 2}, "tarnelpl.ord: Error Opening File.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    TempDir checked;
    WriteAll(checked, files);
    const plat::FileFaultScope faults(c.faults);
    const CliOutcome outcome = RunCli({"check", checked.path()});
    EXPECT_TRUE(faults.fired());
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(Snapshot(checked), files);
  }
}

// A read-only palette file that needs a repair: the start-up's write is
// refused, so the check gives the box that failure shows, and the file
// stays as it was.
TEST_F(CheckVerb, AReadOnlyPaletteFileToRepairGivesTheFailedWritesBox) {
  TempDir checked;
  WriteAll(checked, {{"a.tnp", kDamaged.at("c.tnp")},
                     {"b.tnp", kDamaged.at("b.tnp")},
                     {"tarnelpl.ord", "A.TNP\r\nB.TNP\r\n"}});
  ASSERT_EQ(chmod(checked.File("b.tnp").c_str(), 0444), 0);
  const Files before = Snapshot(checked);
  const CliOutcome outcome = RunCli({"check", checked.path()});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out,
            "B.TNP: Line ends repaired in file B.TNP Lines now end with CR LF.\n"
            "B.TNP: Error Opening File.\n");
  EXPECT_EQ(Snapshot(checked), before);
}

TEST_F(CheckVerb, UsageErrorsGiveStatusTwo) {
  TempDir a;
  TempDir b;
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"check", a.path(), b.path()}, {"check", a.path() + "/none"}, {"check", "--frob"}}) {
    const CliOutcome outcome = RunCli(args);
    EXPECT_EQ(outcome.status, 2) << args.back();
    EXPECT_EQ(outcome.out, "") << args.back();
  }
}

}  // namespace
}  // namespace cli_test
