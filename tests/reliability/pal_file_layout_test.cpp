// Palette files keep their 14-line layout whatever description they are
// given: a quoted description read from a damaged file may hold line
// breaks or commas, and reaches the writers through the repair and the list
// labels.
#include <gtest/gtest.h>

#include "core/check_record.h"
#include "core/config_check.h"
#include "core/headless_files_fixture.h"
#include "core/palette_file.h"
#include "file_layout.h"

namespace {

using testing_support::HeadlessFilesTest;

class PalFileLayout : public HeadlessFilesTest {
 protected:
  // The start-up check's step for one file; the number of its boxes.
  static std::size_t Check(const std::string& file) {
    CheckRecord record(CheckRecord::Writes::kDone);
    CheckOnePalFile(file, record);
    return record.boxes().size();
  }
};

TEST_F(PalFileLayout, LineBreaksOfADescriptionAreNotWritten) {
  const std::string bytes = PalFileBytes("Two\r\nlines\rand\nmore", DefaultGreyPalette());
  EXPECT_TRUE(reliability::IsPalFileLayout(bytes));
  EXPECT_EQ(bytes, PalFileBytes("Twolinesandmore", DefaultGreyPalette()));
}

TEST_F(PalFileLayout, TheRepairOfAQuotedDescriptionWithACommaKeepsTheColoursInPlace) {
  dir.Write("c.tnp", "\"Dusk, late\"\r\n 5 \r\n");
  EXPECT_EQ(Check("C.TNP"), 12u);  // records 4 to 15 are missing
  PalColours expected = DefaultGreyPalette();
  expected[0] = 5;
  EXPECT_EQ(dir.Read("c.tnp"), PalFileBytes("Dusk late", expected));

  const FileResult<PalFile> read = ReadPalFile("C.TNP");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->description, "Dusk late");
  EXPECT_EQ(read->colours, expected);
}

TEST_F(PalFileLayout, TheRepairOfAQuotedMultiLineDescriptionStaysFourteenLines) {
  dir.Write("q.tnp", "\"Two\r\nlines\"\r\n 5 \r\n 6 \r\n");
  EXPECT_EQ(Check("Q.TNP"), 11u);  // records 5 to 15 are missing
  const std::string after = dir.Read("q.tnp");
  EXPECT_TRUE(reliability::IsPalFileLayout(after)) << after;
  PalColours expected = DefaultGreyPalette();
  expected[0] = 5;
  expected[1] = 6;
  EXPECT_EQ(after, PalFileBytes("Twolines", expected));

  EXPECT_EQ(Check("Q.TNP"), 0u);  // nothing left to repair
  EXPECT_EQ(dir.Read("q.tnp"), after);
}

}  // namespace
