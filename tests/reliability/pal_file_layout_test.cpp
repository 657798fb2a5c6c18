// Palette files keep their 14-line layout whatever description they are
// given: a quoted description read from a damaged file may hold line
// breaks or commas, and reaches the writers through the repair and the list
// labels.
#include <gtest/gtest.h>

#include "core/headless_files_fixture.h"
#include "core/palette_file.h"
#include "file_layout.h"

namespace {

using testing_support::HeadlessFilesTest;

class PalFileLayout : public HeadlessFilesTest {};

TEST_F(PalFileLayout, LineBreaksOfADescriptionAreNotWritten) {
  const std::string bytes = PalFileBytes("Two\r\nlines\rand\nmore", DefaultGreyPalette());
  EXPECT_TRUE(reliability::IsPalFileLayout(bytes));
  EXPECT_EQ(bytes, PalFileBytes("Twolinesandmore", DefaultGreyPalette()));
}

TEST_F(PalFileLayout, TheRepairOfAQuotedDescriptionWithACommaKeepsTheColoursInPlace) {
  dir.Write("c.tnp", "\"Dusk, late\"\r\n 5 \r\n");
  AnswerBoxes(12);  // records 4 to 15 are missing
  CheckPalFile("C.TNP");
  EXPECT_TRUE(AllBoxesShown());
  PalColours expected = DefaultGreyPalette();
  expected[0] = 5;
  EXPECT_EQ(dir.Read("c.tnp"), PalFileBytes("Dusk late", expected));

  std::string description;
  PalColours colours{};
  ASSERT_TRUE(ReadPalFile("C.TNP", description, colours));
  EXPECT_EQ(description, "Dusk late");
  EXPECT_EQ(colours, expected);
}

TEST_F(PalFileLayout, TheRepairOfAQuotedMultiLineDescriptionStaysFourteenLines) {
  dir.Write("q.tnp", "\"Two\r\nlines\"\r\n 5 \r\n 6 \r\n");
  AnswerBoxes(11);  // records 5 to 15 are missing
  CheckPalFile("Q.TNP");
  EXPECT_TRUE(AllBoxesShown());
  const std::string after = dir.Read("q.tnp");
  EXPECT_TRUE(reliability::IsPalFileLayout(after)) << after;
  PalColours expected = DefaultGreyPalette();
  expected[0] = 5;
  expected[1] = 6;
  EXPECT_EQ(after, PalFileBytes("Twolines", expected));

  CheckPalFile("Q.TNP");  // nothing left to repair: no box
  EXPECT_EQ(dir.Read("q.tnp"), after);
}

}  // namespace
