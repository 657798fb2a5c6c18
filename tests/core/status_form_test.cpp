/*
 * Checks the status form cell by cell on the text screen, and how often the start-up check
 * presents a frame. Labels are looked up by form and control name, so a test loads the form before
 * it sets a caption. The screen is read only after a refresh or a poll has composed it.
 */
#include "forms/status_form.h"

#include <gtest/gtest.h>

#include <string>

#include "core/config_check.h"
#include "core/palette_file.h"
#include "forms/startup_check.h"
#include "headless_files_fixture.h"

namespace {

using testing_support::HeadlessFilesTest;

class StatusForm : public HeadlessFilesTest {
 protected:
  tk::Label& Label(const char* name) { return tk::ControlOf<tk::Label>("StatusForm", name); }
};

// The form sits at screen rows 21..32 and columns 17..65 (cells from 0 are
// 20 and 16); LabProgress's interior is row 29, columns 21..61.
TEST_F(StatusForm, ProgressInteriorHoldsExactlyAFullBar) {
  tk::Form& form = tk::Load(CreateStatusForm());
  Label("LabMessage").SetCaption("Checking Palette Files");
  // A bar shorter than the interior would leave blanks in the 41 cells compared below, and one
  // that ran over would hit the border at column 62.
  Label("LabProgress").SetCaption(std::string(kProgressBarCells, kProgressBlock));
  form.Show();
  tk::Refresh();
  const plat::TextScreen& text = machine().text;
  EXPECT_NE(text.RowText(21).find("Status:"), std::string::npos);
  EXPECT_EQ(text.RowText(29, 21, 41), std::string(41, kProgressBlock));
  EXPECT_EQ(text.At(29, 20).ch, 0xBA);  // the double border on both sides
  EXPECT_EQ(text.At(29, 62).ch, 0xBA);
  EXPECT_EQ(text.At(28, 20).ch, 0xC9);

  const std::string message_row = text.RowText(23, 20, 43);
  const std::size_t left = message_row.find('C');
  // 43 cells less 22 characters leave 21, an odd number, so the best margins are 10 and 11.
  const std::size_t right = 43 - (left + std::string("Checking Palette Files").size());
  EXPECT_EQ(message_row.substr(left, 22), "Checking Palette Files");
  EXPECT_LE(left > right ? left - right : right - left, 1u);  // centred

  Label("LabProgress").SetAlignment(tk::Align::kRight);
  Label("LabProgress").SetCaption(" 100");
  tk::Refresh();
  // 41 cells less the 4 of the caption leave 37 blanks: nothing of the bar remains.
  EXPECT_EQ(text.RowText(29, 21, 41), std::string(37, ' ') + " 100");
  EXPECT_EQ(text.At(29, 21).attr, plat::MakeAttr(0, 7));
}

TEST_F(StatusForm, ShowsTheBusyPointerOverTheForm) {
  tk::Form& form = tk::Load(CreateStatusForm());
  form.Show();
  script().MoveCell(25, 40);
  machine().Poll();  // delivers the move and composes
  EXPECT_EQ(machine().text_pointer, plat::TextPointer::kBusy);
}

TEST_F(StatusForm, CheckingManyFilesPresentsAtMostOncePerFrame) {
  for (int i = 0; i < 300; ++i)
    dir.Write("f" + std::to_string(i) + ".tnp", PalFileBytes("Good", DefaultGreyPalette()));
  RunStartupCheck();  // virtual time stands still: at most one frame is due
  EXPECT_LE(machine().presents(), 1u);
  EXPECT_TRUE(AllBoxesShown());
}

}  // namespace
