/*
 * Runs MakeBuiltInPals inside a temporary directory that is also the working directory, then
 * compares the bytes it leaves there with a table of ten palettes. The table feeds FileText, which
 * builds the exact file contents, so a change in spacing, line ends or numbers shows up as a
 * mismatch. Success is an empty optional, and failures go through ExpectFailure, which hands back
 * the problem for a closer look.
 */
#include "core/builtin_pals.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/machine.h"
#include "platform/working_dir.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

class BuiltInPals : public ::testing::Test {
 protected:
  TempDir dir;
  // Declared after dir because members are built in order and destroyed in reverse: the directory
  // must exist before it is entered and be left before it goes.
  plat::WorkingDirectoryScope working_directory{dir.path()};

  // Runs MakeBuiltInPals expecting a failed write, which it returns and
  // leaves to the program to show.
  FileProblem ExpectFailure(bool order_file_exists) {
    // Captured so that a message printed by the writer itself fails the test.
    testing::internal::CaptureStderr();
    std::optional<FileProblem> failed = MakeBuiltInPals(order_file_exists);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Reading an empty optional would be undefined, so the test is marked failed and a problem of
    // another kind lets the caller go on.
    if (!failed) {
      ADD_FAILURE() << "no failure returned";
      return FileProblem(FileProblemKind::kCannotRead);
    }
    EXPECT_EQ(failed->kind, FileProblemKind::kCannotWrite);
    return *failed;
  }
};

// The files as the host program expects them: description and the 13 numbers.
struct Expected {
  const char* file;
  const char* description;
  std::vector<long> values;
};
// The index equals the digit in the file name, so kExpected[3] is pal3.tnp, and the order is the
// one the order file must list.
const Expected kExpected[] = {
    {"pal0.tnp",
     "Grey_Scale",
     {723723, 986895, 1250067, 1513239, 1776411, 2039583, 2302755, 2565927, 2829099, 3092271,
      3355443, 3618615, 3881787}},
    {"pal1.tnp",
     "Std_False_Colour",
     {2818048, 4128791, 4128815, 3080255, 1507391, 5951, 11071, 16191, 1523499, 2834199, 3686144,
      4144928, 4144947}},
    {"pal2.tnp",
     "Mono_Grey-Blue",
     {1509888, 1839107, 2168328, 2497549, 2826770, 3155991, 3485468, 3814433, 4143654, 4143915,
      4144176, 4144693, 4144954}},
    {"pal3.tnp",
     "Mono_Grey-Green",
     {661248, 1055747, 1450248, 1844749, 2239250, 2633751, 3093788, 3422753, 3817254, 3882795,
      3948336, 4013877, 4079418}},
    {"pal4.tnp",
     "Secondaries",
     {1769499, 2555943, 3348275, 4137279, 4139830, 4142379, 4144929, 3489569, 2834219, 2178869,
      2178879, 2834239, 3489599}},
    {"pal5.tnp",
     "Primaries",
     {27, 3367, 5939, 8511, 208441, 865579, 1522977, 2177047, 3092237, 3482903, 4137249, 4139819,
      4142389}},
    {"pal6.tnp",
     "Saturated_Primaries",
     {1769472, 2555917, 3342359, 4128801, 3736366, 2822709, 2169661, 1517119, 864820, 1521704,
      2178849, 2834219, 3489589}},
    {"pal7.tnp",
     "False_1",
     {3014684, 3145776, 2162743, 63, 8511, 12607, 16191, 16177, 16161, 13568, 2960896, 4141568,
      4128768}},
    {"pal8.tnp",
     "False_2",
     {63, 8511, 12607, 16191, 16177, 16161, 13568, 2960896, 4141568, 4128768, 4128809, 3276850,
      2424869}},
    {"pal9.tnp",
     "B-R-G-Y-W",
     {3473408, 4128768, 43, 53, 63, 11008, 13568, 16128, 11051, 13621, 16191, 2829099, 3487029}},
};

std::string FileText(const Expected& e) {
  std::string text = std::string(e.description) + "\r\n";
  // Each number has a space on both sides, so 27 becomes " 27 " and a CR LF.
  for (long v : e.values) text += " " + std::to_string(v) + " \r\n";
  return text;
}

TEST_F(BuiltInPals, EmptyDirectoryGetsTenPalettesAndTheOrderFile) {
  EXPECT_EQ(MakeBuiltInPals(false), std::nullopt);
  std::vector<std::string> names;
  std::string order;
  for (const Expected& e : kExpected) {
    EXPECT_EQ(dir.Read(e.file), FileText(e)) << e.file;
    names.push_back(e.file);
    order += std::string(e.file) + "\r\n";
    // Each of the three low bytes may be at most 63 and nothing may be set above them: 723723 is
    // 0x0B0B0B and leaves 0.
    for (long v : e.values) EXPECT_EQ(v & ~0x3F3F3FL, 0) << e.file << " " << v;
  }
  names.push_back("tarnelpl.ord");
  EXPECT_EQ(dir.Names(), names);
  // 12 bytes for the description line, two numbers of 6 digits at 10 bytes and eleven of 7 digits
  // at 11 make 153.
  EXPECT_EQ(dir.Read("pal0.tnp").size(), 153u);
  EXPECT_EQ(dir.Read("tarnelpl.ord"), order);
}

// The old files have upper-case names, so the lower-case lookups prove that no second file was
// made beside them.
TEST_F(BuiltInPals, ExistingOrderFileIsLeftAndOldPalettesReplaced) {
  dir.Write("TARNELPL.ORD", "mine.tnp\r\n");
  dir.Write("PAL3.TNP", "old");
  EXPECT_EQ(MakeBuiltInPals(true), std::nullopt);
  EXPECT_EQ(dir.Read("TARNELPL.ORD"), "mine.tnp\r\n");
  EXPECT_FALSE(dir.Exists("tarnelpl.ord"));
  EXPECT_EQ(dir.Read("PAL3.TNP"), FileText(kExpected[3]));
  EXPECT_FALSE(dir.Exists("pal3.tnp"));
}

TEST_F(BuiltInPals, AFailedWriteEndsTheWritingAndNamesTheFile) {
  {
    // Four renames succeed and the fifth, for pal4.tnp, fails, so neither that file nor the order
    // file may appear.
    plat::FileFaultScope faults({.rename = 5});
    EXPECT_EQ(ExpectFailure(false).file, "pal4.tnp");
  }
  EXPECT_EQ(dir.Read("pal3.tnp"), FileText(kExpected[3]));  // written before the failure stay
  EXPECT_FALSE(dir.Exists("pal4.tnp"));
  EXPECT_FALSE(dir.Exists("tarnelpl.ord"));

  {
    // The ten palettes take the first ten writes, which leaves the eleventh to the order file.
    plat::FileFaultScope faults({.write = 11, .error = ENOSPC});
    const FileProblem failed = ExpectFailure(false);
    EXPECT_EQ(failed.file, "tarnelpl.ord");
    EXPECT_NE(failed.detail.find("No space"), std::string::npos) << failed.detail;
  }

  // Without write permission on the directory no new file can be made, so the very first palette
  // fails. The mode is restored before the result is compared.
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  const FileProblem failed = ExpectFailure(true);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  EXPECT_EQ(failed.file, "pal0.tnp");
}

}  // namespace
