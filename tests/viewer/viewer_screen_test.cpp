// The viewer's picture on both backgrounds, pixel by pixel where it matters.
#include <gtest/gtest.h>

#include "platform/colour.h"
#include "viewer/viewer_rig.h"

namespace viewer_test {
namespace {

constexpr ColourValue kWhite = 4144959;

struct Expected {
  const char* name;
  bool toggle;  // W once, to the white background
  int background;
  int nearest;
  int far_corner;
  int bars[14];  // key bars 2..15, top to bottom
  ColourValue reg0, reg1;
};

const Expected kBackgrounds[] = {
    {"black", false, 0, 15, 2, {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, 0, kWhite},
    {"white", true, 15, 1, 14, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, kWhite, 0},
};

// Cell (c, r) covers x 16c + 40..16c + 55 and y 12r + 24..12r + 35.
::testing::AssertionResult CellIs(const plat::GraphicsScreen& g, int c, int r, int attr) {
  return AllOf(g, 16 * c + 40, 12 * r + 24, 16 * c + 55, 12 * r + 35, attr);
}

void CheckPicture(const plat::Machine& m, const Expected& e) {
  const plat::GraphicsScreen& g = m.graphics;
  EXPECT_EQ(m.mode(), plat::VideoMode::kGraphics);
  EXPECT_EQ(g.Register(0), e.reg0);
  EXPECT_EQ(g.Register(1), e.reg1);
  EXPECT_EQ(g.Register(15), plat::kStandardColours[15]);  // never reprogrammed

  // The nearest cells (v below 2) and the far corner.
  EXPECT_TRUE(CellIs(g, 12, 19, e.nearest));
  EXPECT_TRUE(CellIs(g, 15, 19, e.nearest));
  EXPECT_TRUE(CellIs(g, 12, 23, e.nearest));
  EXPECT_TRUE(CellIs(g, 31, 1, e.far_corner));
  EXPECT_TRUE(CellIs(g, 1, 1, e.toggle ? 10 : 6));

  for (int k = 2; k <= 15; ++k) {
    SCOPED_TRACE(testing::Message() << "key bar " << k);
    EXPECT_TRUE(AllOf(g, 600, 26 * k - 2, 639, 26 * k + 23, e.bars[k - 2]));
  }

  // Background around the field, below the marks, beside the key.
  EXPECT_TRUE(AllOf(g, 0, 24, 639, 35, e.background));    // between the legend and the field
  EXPECT_TRUE(AllOf(g, 0, 440, 639, 463, e.background));  // below the column marks
  EXPECT_TRUE(AllOf(g, 552, 36, 565, 407, e.background));
  EXPECT_TRUE(AllOf(g, 600, 8, 639, 47, e.background));  // above the key

  // Marks in attribute 1: row 1 (y 42), column 1 (x 64, short) and 3 (x 96,
  // long), key mark 1 (y 63).
  const struct {
    int x1, y1, x2, y2, attr;
  } marks[] = {
      {34, 42, 55, 42, 1},
      {24, 38, 30, 45, 1},
      {16, 38, 22, 45, 1},
      {8, 38, 14, 45, 1},
      {23, 38, 23, 45, e.background},
      {31, 38, 33, 45, e.background},
      {0, 38, 7, 45, e.background},
      {34, 41, 55, 41, e.background},
      {64, 408, 64, 418, 1},
      {64, 419, 64, 419, e.background},
      {53, 420, 59, 427, 1},
      {61, 420, 67, 427, 1},
      {69, 420, 75, 427, 1},
      {60, 420, 60, 427, e.background},
      {96, 408, 96, 428, 1},
      {85, 430, 91, 437, 1},
      {93, 430, 99, 437, 1},
      {101, 430, 107, 437, 1},
      {512, 408, 512, 418, 1},
      {544, 408, 544, 428, 1},  // column 29 and 31
      {590, 63, 599, 63, 1},
      {582, 59, 588, 66, 1},
      {574, 59, 580, 66, 1},
      {566, 59, 572, 66, 1},
      {590, 401, 599, 401, 1},
      {589, 63, 589, 63, e.background},  // key mark 14
  };
  for (const auto& mark : marks)
    EXPECT_TRUE(AllOf(g, mark.x1, mark.y1, mark.x2, mark.y2, mark.attr));

  // The legend: title centred on a blank row 1, position, key help.
  const std::string title = "Ocean Deep          PAL1.TNP";
  std::string row1(80, ' ');
  row1.replace(40 - title.size() / 2 - 1, title.size(), title);
  EXPECT_TRUE(ShowsText(g, 1, 1, row1, 1));
  EXPECT_TRUE(ShowsText(g, 3, 37, " 1 of 2 ", 1));
  EXPECT_TRUE(ShowsText(
      g, 59, 5, "[Space Bar] = Next Palette; [W] = Toggle Black/White; [Esc]ape = Return", 1));
  EXPECT_TRUE(ShowsText(
      g, 60, 2, "Mouse :- {Left} = Next Palette; {Right} = Toggle Black/White; {Both} = Return",
      1));
}

TEST(ViewerScreen, DrawsEachBackground) {
  for (const Expected& e : kBackgrounds) {
    SCOPED_TRACE(e.name);
    ViewerRig rig;
    rig.WritePal("pal1.tnp", "Ocean_Deep", TestColours(1));
    rig.LoadList({Item("Ocean Deep", "PAL1.TNP"), Item("Fire", "PAL2.TNP")});
    if (e.toggle) rig.Key('W');
    bool checked = false;
    rig.Check([&](plat::Machine& m) {
      CheckPicture(m, e);
      checked = true;
    });
    rig.Esc();
    rig.Run();
    EXPECT_TRUE(checked);
  }
}

TEST(ViewerScreen, ToggleBackRedrawsTheBlackPicture) {
  ViewerRig rig;
  rig.WritePal("pal1.tnp", "Ocean_Deep", TestColours(1));
  rig.LoadList({Item("Ocean Deep", "PAL1.TNP"), Item("Fire", "PAL2.TNP")});
  rig.Key('w').Key('W');
  bool checked = false;
  rig.Check([&](plat::Machine& m) {
    CheckPicture(m, kBackgrounds[0]);
    checked = true;
  });
  rig.Esc();
  rig.Run();
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace viewer_test
