// Where the forms put their texts on the screen: each control at its cell
// of the form's layout (row and column of the frame's interior, + 2 on the
// screen for MainPal at 0, 0).
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/app_test_support.h"

namespace {

using namespace app_test;

struct Placed {
  std::string text;
  int row;  // screen row and column from 1
  int col;
};

void ExpectAt(const plat::Machine& m, const std::vector<Placed>& texts) {
  for (const Placed& t : texts) {
    EXPECT_EQ(m.text.RowText(t.row, t.col, static_cast<int>(t.text.size())), t.text)
        << "row " << t.row << " col " << t.col;
  }
}

// A button's caption (without "&") stands in its middle row, inside it.
void ExpectButton(const plat::Machine& m, const std::string& caption, int row, int col, int width) {
  const std::string inside = m.text.RowText(row + 1, col, width);
  EXPECT_NE(inside.find(caption), std::string::npos) << caption << " in \"" << inside << "\"";
}

TEST(Layout, MainPalPutsEveryControlOnItsCell) {
  TempDir dir;
  WritePalettes(dir, {{"A.TNP", "Alpha"}, {"B.TNP", "Beta"}}, {"B.TNP"});
  plat::Script s;
  ClickSel(s, 0).Call([](plat::Machine& m) {
    EXPECT_NE(m.text.RowText(1).find("Palette Editor"), std::string::npos);
    ExpectAt(m, {
                    {"All Palette Files", 6, 4},
                    {"Selected Palette Files", 6, 43},
                    // The lists show the first 22 characters of an item.
                    {"Alpha               A.", ListRow(0), 4},
                    {"Beta                B.", ListRow(1), 4},
                    {"Beta                B.", ListRow(0), 43},
                    {"Current File:", 47, 28},
                    {"B.TNP", 47, 41},
                    {"Beta", 48, 32},
                });
    // The current file is light green on dark grey, to its full width.
    for (int col = 41; col < 41 + 13; ++col)
      EXPECT_EQ(m.text.At(47, col).attr, plat::MakeAttr(10, 8));
    // The header wraps at a word within its two rows.
    auto trimmed = [&](int row) {
      std::string text = m.text.RowText(row, 15, 51);
      return text.erase(text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(trimmed(3) + " " + trimmed(4),
              "Select the palette files you want in the list, order them, create and edit "
              "palettes.");
    struct Button {
      const char* caption;
      int top, left, width;
    } buttons[] = {
        {"Add >>", 21, 26, 13},  {"<< Remove", 24, 26, 13}, {"Move> Top", 15, 65, 13},
        {"Move Up", 18, 65, 13}, {"Move Down", 21, 65, 13}, {"Move> End", 24, 65, 13},
        {"View", 33, 65, 13},    {"Save", 36, 65, 13},      {"New", 45, 0, 13},
        {"Edit", 45, 13, 13},    {"Copy", 45, 53, 12},      {"Exit", 45, 65, 13},
    };
    for (const Button& b : buttons) ExpectButton(m, b.caption, b.top + 2, b.left + 2, b.width);
  });
  RunSteps(dir, s);
}

TEST(Layout, DialogsPutTheirFieldsOnTheirCells) {
  TempDir dir;
  WritePalettes(dir, {{"A.TNP", "Alpha"}}, {"A.TNP"});
  plat::Script s;
  ClickButton(s, kNewTop, kNewLeft).Call([](plat::Machine& m) {
    // NewPal at 18, 25; Frame2 at 1, 1 and Frame1 at 5, 1 of its interior.
    EXPECT_NE(m.text.RowText(19, 26, 29).find("New Palette"), std::string::npos);
    ExpectAt(m, {{"UNTITLED", 22, 30}, {".TNP", 22, 47}, {"UNDESCRIBED", 26, 30}});
    EXPECT_NE(m.text.RowText(21, 27, 25).find("File Name"), std::string::npos);
    EXPECT_NE(m.text.RowText(25, 27, 25).find("Palette Description"), std::string::npos);
    ExpectButton(m, "Cancel", 29, 28, 12);
    ExpectButton(m, "OK", 29, 41, 12);
  });
  s.ClickCell(30, 33);  // Cancel
  ClickSel(s, 0).Alt('e').Call([](plat::Machine& m) {
    // EditPal at 19, 20; Frame1 at 3, 5 of its interior.
    EXPECT_NE(m.text.RowText(20, 21, 40).find("Edit Palette"), std::string::npos);
    ExpectAt(m, {{"File Name:", 22, 23}, {"A.TNP", 22, 33}, {"Alpha", 25, 29}});
    EXPECT_NE(m.text.RowText(24, 27, 25).find("Palette Description"), std::string::npos);
    ExpectButton(m, "Cancel", 28, 22, 12);
    ExpectButton(m, "Save", 28, 35, 12);
    ExpectButton(m, "Edit", 28, 48, 12);
  });
  s.Esc();
  RunSteps(dir, s);
}

TEST(Layout, TheWelcomeTextIsCentredInItsLabel) {
  TempDir dir;
  WritePalettes(dir, {{"A.TNP", "Alpha"}}, {"A.TNP"});
  plat::Script s;
  s.Call([](plat::Machine& m) {
    // Labtop spans rows 13..35 and columns 17..65 on the screen.
    EXPECT_NE(m.text.RowText(11, 16, 51).find("Tarnel Computer Model Palette Maker"),
              std::string::npos);
    const std::string first = "Welcome to the Tarnel Computer Model";
    const std::string row = m.text.RowText(13, 17, 49);
    const std::size_t at = row.find(first);
    ASSERT_NE(at, std::string::npos) << row;
    EXPECT_LE(std::abs(static_cast<int>(2 * at + first.size()) - 49), 1);
    EXPECT_NE(m.text.RowText(24, 17, 49).find("the [SpaceBar]."), std::string::npos);
    ExpectButton(m, "OK", 36, 54, 12);
  });
  plat::Script script;
  script.Append(s).Enter().Alt('x');
  auto run = testing_support::RunProgramHeadless(dir.path(), script);
  EXPECT_FALSE(run->exhausted);
}

}  // namespace
