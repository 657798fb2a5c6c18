/*
 * Tests the writing, reading and start-up repair of palette files on real files in a temporary
 * directory. A file is a description line and 13 value lines; messages number these values as
 * records 3 to 15, so the value at index i belongs to record i + 3. CheckOnePalFile replaces what
 * is missing with default greys and rewrites the file, while ReadPalFile fills nothing in and
 * hands damage back as a problem. Expected files are put together from the same line lists as the
 * input, with kGreyLines supplying the repaired records.
 */
#include "core/palette_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "core/check_record.h"
#include "core/config_check.h"
#include "core/file_messages.h"
#include "headless_files_fixture.h"
#include "platform/dos_files.h"

namespace {

using testing_support::HeadlessFilesTest;
using testing_support::TempDir;

constexpr const char* kTitle = "Palette File Error:";

// Lines joined with CR LF, each ended by one.
std::string Lines(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string out;
  for (const std::string& line : lines) out += line + end;
  return out;
}

// The default greys of records 3..15, as the file holds them.
const std::vector<std::string> kGreyLines = {
    " 789516 ",  " 1052688 ", " 1315860 ", " 1579032 ", " 1842204 ", " 2105376 ", " 2368548 ",
    " 2631720 ", " 2894892 ", " 3158064 ", " 3421236 ", " 3684408 ", " 3947580 "};

std::vector<std::string> WithDescription(const std::string& description,
                                         std::vector<std::string> values) {
  values.insert(values.begin(), description);
  return values;
}

std::string MissingValue(int record, const std::string& file) {
  return "No Value in record  " + std::to_string(record) + "\r\n of file " + file +
         "\r\nPress OK to use default value.";
}
std::string LineEndsRepaired(const std::string& file) {
  return "Line ends repaired in\r\nfile " + file + "\r\nLines now end with CR LF.";
}
std::string MissingDescription(const std::string& file) {
  return "No Description in\r\nfile " + file + "\r\nPress OK to use File Name as description.";
}

TEST(PalFileBytes, MatchesTheLayoutByteForByte) {
  const PalColours grey_scale = {723723,  986895,  1250067, 1513239, 1776411, 2039583, 2302755,
                                 2565927, 2829099, 3092271, 3355443, 3618615, 3881787};
  const std::string bytes = PalFileBytes("Grey_Scale", grey_scale);
  // 12 bytes of description line, two lines of 10 for the six-digit values and eleven of 11 for
  // the seven-digit ones make 153.
  EXPECT_EQ(bytes.size(), 153u);
  EXPECT_EQ(bytes.substr(0, 22), "Grey_Scale\r\n 723723 \r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 11), " 3881787 \r\n");

  // A value that is not negative has a blank where a negative one has its minus, and both end in a
  // blank. The limits of the int range must come through whole.
  const PalColours signs = {0, -5, INT_MIN, INT_MAX, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(PalFileBytes("a b", signs),
            Lines({"a b", " 0 ", "-5 ", "-2147483648 ", " 2147483647 ", " 1 ", " 2 ", " 3 ", " 4 ",
                   " 5 ", " 6 ", " 7 ", " 8 ", " 9 "}));
}

// The levels rise by 4, so DefaultGrey(n) is level 8 + 4n: 12 for 1, 36 for 7 (index 6 of the
// palette) and 60 for 13. Level 12 in all three channels packs to 789516, the first of kGreyLines.
TEST(DefaultGrey, RunsFromLevel12ToLevel60) {
  EXPECT_EQ(DefaultGrey(1), plat::MakeColour(12, 12, 12));
  EXPECT_EQ(DefaultGrey(13), plat::MakeColour(60, 60, 60));
  EXPECT_EQ(DefaultGreyPalette()[6], plat::MakeColour(36, 36, 36));
}

class PaletteFiles : public HeadlessFilesTest {
 protected:
  // The start-up check's step for one file, with its boxes recorded.
  static CheckRecord Check(const std::string& file) {
    // Repairs reach the disk with this setting, so the tests can read them back. Title and file
    // name are checked here for every box, which leaves the tests to compare texts alone.
    CheckRecord record(CheckRecord::Writes::kDone);
    CheckOnePalFile(file, record);
    for (const CheckRecord::Box& box : record.boxes()) {
      EXPECT_EQ(box.box.title, kTitle);
      EXPECT_EQ(box.file, file);
    }
    return record;
  }
};

TEST_F(PaletteFiles, WritePalFileCreatesReplacesAndFailsSafely) {
  PalColours colours = DefaultGreyPalette();
  ASSERT_TRUE(WritePalFile("new.tnp", "Desc", colours).ok);
  EXPECT_EQ(dir.Read("new.tnp"), PalFileBytes("Desc", colours));
  colours[0] = 1;
  // The name matches without regard to case and the old spelling is kept, so no second file
  // appears.
  ASSERT_TRUE(WritePalFile("NEW.TNP", "Other", colours).ok);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"new.tnp"});
  EXPECT_EQ(dir.Read("new.tnp"), PalFileBytes("Other", colours));

  const std::string before = dir.Read("new.tnp");
  ASSERT_EQ(chmod(dir.File("new.tnp").c_str(), 0444), 0);
  const plat::WriteResult lost = WritePalFile("new.tnp", "Lost", colours);
  EXPECT_FALSE(lost.ok);
  EXPECT_FALSE(lost.reason.empty());
  EXPECT_EQ(dir.Read("new.tnp"), before);
}

// One case of the start-up check of a file: its bytes, the boxes it gives
// and the file afterwards ("" = unchanged).
struct CheckCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> boxes;
  std::string after;
};

TEST_F(PaletteFiles, CheckPalFileRepairsWhatIsMissingAndPassesTheRest) {
  const std::string name = "PAL3.TNP";
  const std::vector<std::string> five = {" 1 ", " 2 ", " 3 ", " 4 ", " 5 "};
  std::vector<std::string> all_missing = {MissingDescription(name)};
  // The description box comes first, then records 3 to 15, 14 boxes in all. values_missing drops
  // the first, so its begin() + 5 starts at record 8.
  for (int r = 3; r <= 15; ++r) all_missing.push_back(MissingValue(r, name));
  std::vector<std::string> values_missing(all_missing.begin() + 1, all_missing.end());
  std::vector<std::string> full = {" 1 ", " 2 ", " 3 ",  " 4 ",  " 5 ",  " 6 ", " 7 ",
                                   " 8 ", " 9 ", " 10 ", " 11 ", " 12 ", " 13 "};
  std::vector<std::string> five_repaired = five;
  // Five values fill records 3 to 7, so the greys join in at index 5. Each keeps the level of its
  // own record: record 8 gets level 32, not 12 again.
  five_repaired.insert(five_repaired.end(), kGreyLines.begin() + 5, kGreyLines.end());
  std::vector<std::string> blank_third = full;
  blank_third[2] = "";
  std::vector<std::string> third_repaired = full;
  third_repaired[2] = kGreyLines[2];
  // Without a line end the whole file is the description, of which the rewrite keeps the first 64
  // KiB, and all 13 values are missing.
  std::string long_line(3 * 1024 * 1024, 'L');
  std::vector<std::string> lf_short_boxes = {LineEndsRepaired(name)};
  lf_short_boxes.insert(lf_short_boxes.end(), values_missing.begin() + 5, values_missing.end());
  std::vector<std::string> lf_description_only = {LineEndsRepaired(name)};
  lf_description_only.insert(lf_description_only.end(), values_missing.begin(),
                             values_missing.end());

  // A first byte of 1A ends the text at once, so whatever follows counts as missing. Fractions,
  // letters or &H3F are accepted when all 13 lines are there, and the file is left alone, extra
  // lines included. CR LF after the description with LF after the values is repaired. With a CR LF
  // only at the very end, everything before it is one line instead: the five values sink into the
  // description and all 13 records turn grey. When a rewrite happens, values beyond 32 bits are
  // stored as the nearest limit.
  const CheckCase cases[] = {
      {"empty file", "", all_missing, Lines(WithDescription(name, kGreyLines))},
      {"first byte 1A", "\x1A" + Lines(WithDescription("d", full)), all_missing,
       Lines(WithDescription(name, kGreyLines))},
      {"first byte 1A, LF lines after it", "\x1A" + Lines(WithDescription("d", full), "\n"),
       all_missing, Lines(WithDescription(name, kGreyLines))},
      {"five values",
       Lines(WithDescription("Five", five)),
       {values_missing.begin() + 5, values_missing.end()},
       Lines(WithDescription("Five", five_repaired))},
      {"blank value line",
       Lines(WithDescription("Blank", blank_third)),
       {MissingValue(5, name)},
       Lines(WithDescription("Blank", third_repaired))},
      {"empty description is accepted", Lines(WithDescription("", full)), {}, ""},
      {"fractions, letters, above white",
       Lines({"Odd", " 12.5 ", " 13.5 ", "abc", " 4144960 ", " &H3F ", "&O7", " -5 ", " 8 ", " 9 ",
              " 10 ", " 11 ", " 12 ", " 13 "}),
       {},
       ""},
      {"comma in description", Lines(WithDescription("Grey,Scale", full)), {}, ""},
      {"quoted description", Lines(WithDescription("\"A, B\"", full)), {}, ""},
      {"15th value line", Lines(WithDescription("More", full)) + " 14 \r\n", {}, ""},
      {"CR-only line ends read as they stand: nothing to repair",
       Lines(WithDescription("CR", full), "\r"),
       {},
       ""},
      {"CR-only and short: the records missing, no line-end box",
       Lines(WithDescription("CR", five), "\r"),
       {values_missing.begin() + 5, values_missing.end()},
       Lines(WithDescription("CR", five_repaired))},
      {"LF-only line ends repaired",
       Lines(WithDescription("Unix_Pal", full), "\n"),
       {LineEndsRepaired(name)},
       Lines(WithDescription("Unix_Pal", full))},
      {"LF-only, no line end after the last value",
       "Unix\n 1 \n 2 \n 3 \n 4 \n 5 \n 6 \n 7 \n 8 \n 9 \n 10 \n 11 \n 12 \n 13",
       {LineEndsRepaired(name)},
       Lines(WithDescription("Unix", full))},
      {"LF-only and short: every value kept, only the missing records grey",
       Lines(WithDescription("LF", five), "\n"), lf_short_boxes,
       Lines(WithDescription("LF", five_repaired))},
      {"CR LF after the description, LF alone after the values", "LF\r\n" + Lines(five, "\n"),
       lf_short_boxes, Lines(WithDescription("LF", five_repaired))},
      {"LF-only with a blank value line",
       Lines(WithDescription("Blank", blank_third), "\n"),
       {LineEndsRepaired(name), MissingValue(5, name)},
       Lines(WithDescription("Blank", third_repaired))},
      {"LF-only description alone", "Only\n", lf_description_only,
       Lines(WithDescription("Only", kGreyLines))},
      {"one CR LF pair: read as before", "LF\n 1 \n 2 \n 3 \n 4 \n 5 \r\n", values_missing,
       Lines(WithDescription("LF 1  2  3  4  5", kGreyLines))},
      {"several megabytes on one line", long_line, values_missing,
       Lines(WithDescription(long_line.substr(0, 64 * 1024), kGreyLines))},
      {"out of range held as the nearest 32-bit value",
       Lines({"Big", " 99999999999 ", "-99999999999 ", " 1e999 "}),
       {values_missing.begin() + 3, values_missing.end()},
       Lines({"Big", " 2147483647 ", "-2147483648 ", " 2147483647 ", kGreyLines[3], kGreyLines[4],
              kGreyLines[5], kGreyLines[6], kGreyLines[7], kGreyLines[8], kGreyLines[9],
              kGreyLines[10], kGreyLines[11], kGreyLines[12]})},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("pal3.tnp", c.bytes);
    EXPECT_EQ(Check(name).texts(), c.boxes);
    EXPECT_EQ(dir.Read("pal3.tnp"), c.after.empty() ? c.bytes : c.after);
    // No extra file may be left over from a rewrite, and the name keeps its lower case although
    // the check was given capitals.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"pal3.tnp"});
  }
}

TEST_F(PaletteFiles, CheckPalFileReportsFilesItCannotReadOrRewrite) {
  struct Case {
    const char* what;
    plat::FileFaults faults;
    mode_t file_mode;
    mode_t dir_mode;
    int missing_boxes;  // shown before the failure
  };
  // A failing open or read stops the check before anything is judged, so the error box comes
  // alone. The other cases get through the 14 boxes of an empty file and fail on the rewrite; in
  // the last one the file itself is writable and only the directory is not.
  const Case cases[] = {
      {"open fails", {.open = 1}, 0644, 0755, 0},
      {"read fails", {.read = 1}, 0644, 0755, 0},
      {"disk full on rewrite", {.write = 1, .error = ENOSPC}, 0644, 0755, 14},
      {"read-only file", {}, 0444, 0755, 14},
      {"read-only directory", {}, 0644, 0555, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("e.tnp", "");
    ASSERT_EQ(chmod(dir.File("e.tnp").c_str(), c.file_mode), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), c.dir_mode), 0);
    std::vector<std::string> texts;
    {
      plat::FileFaultScope faults(c.faults);
      texts = Check("E.TNP").texts();
    }
    // Made writable again ahead of the assertions, which could leave the test early and strand a
    // locked directory.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(c.missing_boxes + 1));
    EXPECT_EQ(texts.back(), "Error Opening File.");
    EXPECT_EQ(dir.Read("e.tnp"), "");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"e.tnp"});
    ASSERT_EQ(chmod(dir.File("e.tnp").c_str(), 0644), 0);
  }
}

TEST_F(PaletteFiles, CheckPalFileNeverOpensWhatIsNotARegularFileOfTheDirectory) {
  TempDir outside;
  outside.Write("real.tnp", "");
  // The target is empty, so a check that followed the link would find everything missing and
  // repair it; the last line of the test shows that it stayed empty.
  ASSERT_EQ(symlink(outside.File("real.tnp").c_str(), dir.File("link.tnp").c_str()), 0);
  ASSERT_EQ(symlink("/nonexistent", dir.File("dang.tnp").c_str()), 0);
  // An ordinary open for reading blocks on a FIFO without a writer, so a check that tried one
  // would hang here.
  ASSERT_EQ(mkfifo(dir.File("fifo.tnp").c_str(), 0644), 0);
  ASSERT_EQ(mkdir(dir.File("dir.tnp").c_str(), 0755), 0);
  for (const char* name : {"LINK.TNP", "DANG.TNP", "FIFO.TNP", "DIR.TNP", "../x.tnp"})
    EXPECT_EQ(Check(name).texts(), std::vector<std::string>{"Error Opening File."}) << name;
  EXPECT_EQ(outside.Read("real.tnp"), "");
}

TEST_F(PaletteFiles, CheckPalFileSurvivesBinaryGarbage) {
  // The fixed seed gives the same bytes on every run, so a failing round can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::string bytes(1 + random() % 4000, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    dir.Write("g.tnp", bytes);
    EXPECT_LE(Check("G.TNP").boxes().size(), 14u);
    // Left as it was, or rewritten ending in 13 well-formed value lines.
    const std::string after = dir.Read("g.tnp");
    if (after != bytes) {
      const std::vector<std::string> lines = testing_support::SplitBoxLines(after);
      // The description, 13 values and the empty piece after the last line end make 15. Garbage in
      // the description may split into more, so the values are counted from the end: size - 14 up
      // to size - 2 is 13 lines.
      ASSERT_GE(lines.size(), 15u);
      EXPECT_EQ(lines.back(), "");
      for (std::size_t i = lines.size() - 14; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines[i].size() >= 3 && (lines[i][0] == ' ' || lines[i][0] == '-') &&
                    lines[i].back() == ' ' &&
                    lines[i].find_first_not_of("0123456789", 1) == lines[i].size() - 1)
            << lines[i];
    }
  }
}

TEST_F(PaletteFiles, ReadPalFileReadsACompletePalette) {
  // A half goes to the even neighbour: 12.5 reads as 12 but 13.5 as 14. &H3F3F3F is hexadecimal
  // for 4144959, and the fourteenth value, 99, is ignored.
  dir.Write("a.tnp", Lines({"My_Pal", " 12.5 ", " 13.5 ", "-5", "&H3F3F3F", " 5 ", " 6 ", " 7 ",
                            " 8 ", " 9 ", " 10 ", " 11 ", " 12 ", " 13 ", " 99 "}));
  FileResult<PalFile> read = ReadPalFile("A.TNP");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->description, "My_Pal");
  EXPECT_EQ(read->colours, (PalColours{12, 14, -5, 4144959, 5, 6, 7, 8, 9, 10, 11, 12, 13}));

  dir.Write("cr.tnp", Lines(WithDescription("CR", kGreyLines), "\r"));
  read = ReadPalFile("cr.tnp");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->description, "CR");
  EXPECT_EQ(read->colours, DefaultGreyPalette());
}

// The check accepts a complete file with no box, so such values can still be there when the file
// is read, and ReadPalFile has to hold them to the int limits itself. 1e999 is beyond even a
// double and still becomes INT_MAX.
TEST_F(PaletteFiles, ReadPalFileHoldsValuesOutOfRangeAsTheStartUpCheckDoes) {
  std::vector<std::string> values(kGreyLines);
  values[0] = " 99999999999 ";
  values[1] = "-99999999999 ";
  values[2] = " 1e999 ";
  dir.Write("big.tnp", Lines(WithDescription("Big", values)));
  EXPECT_TRUE(Check("BIG.TNP").boxes().empty());  // accepted at start-up
  const FileResult<PalFile> read = ReadPalFile("BIG.TNP");
  ASSERT_TRUE(read);
  PalColours expected = DefaultGreyPalette();
  expected[0] = INT_MAX;
  expected[1] = INT_MIN;
  expected[2] = INT_MAX;
  EXPECT_EQ(read->colours, expected);
}

TEST_F(PaletteFiles, ReadPalFileReportsDamageAsAProblemNamingTheFile) {
  struct Case {
    const char* what;
    std::string bytes;
    plat::FileFaults faults;
    std::string box;
  };
  // Reading names the first record without a value and offers no default. Five values reach record
  // 7, so record 8 is named; an empty file is reported by record 3, not by its missing
  // description.
  const Case cases[] = {
      {"ends early",
       Lines({"Short", " 1 ", " 2 ", " 3 ", " 4 ", " 5 "}),
       {},
       "No Value in record  8\r\n of file S.TNP\r\nPalette left unchanged."},
      {"empty", "", {}, "No Value in record  3\r\n of file S.TNP\r\nPalette left unchanged."},
      {"cannot be read",
       Lines(WithDescription("Ok", kGreyLines)),
       {.read = 1},
       "Error Opening File.\r\nfile S.TNP"},
      {"cannot be opened",
       Lines(WithDescription("Ok", kGreyLines)),
       {.open = 1},
       "Error Opening File.\r\nfile S.TNP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("s.tnp", c.bytes);
    // Set after the file is written, so the fault can only hit the read under test.
    plat::FileFaultScope faults(c.faults);
    const FileResult<PalFile> read = ReadPalFile("S.TNP");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.problem().file, "S.TNP");
    const BoxText box = ReadPalFileBox(read.problem());
    EXPECT_EQ(box.title, kTitle);
    EXPECT_EQ(box.text, c.box);
  }
}

TEST_F(PaletteFiles, CurPalHoldsColoursInEntries2To14) {
  CurPal.fill(-1);
  PalColours colours{};
  // Index k goes to entry k + 2, so 1 lands in entry 2 and 13 in entry 14. The -1 left in entries
  // 1 and 15 shows that the copy stays within its range.
  for (int k = 0; k < 13; ++k) colours[k] = k + 1;
  ColoursToCurPal(colours);
  EXPECT_EQ(CurPal[1], -1);
  EXPECT_EQ(CurPal[2], 1);
  EXPECT_EQ(CurPal[14], 13);
  EXPECT_EQ(CurPal[15], -1);
  EXPECT_EQ(ColoursFromCurPal(), colours);
}

}  // namespace
