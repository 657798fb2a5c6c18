// The editor screen as entered: registers, the colour column with its
// labels and bars, texts, menu, boxes, the first help text; and leaving.
#include <gtest/gtest.h>

#include "editor/edit_palette.h"
#include "editor_fixture.h"
#include "toolkit/toolkit.h"

namespace {

using editor_test::AllPixels;
using editor_test::EditorRun;
using editor_test::ShowsText;

// Runs the editor until it waits for input with an empty script.
void Enter(EditorRun& run) {
  ASSERT_FALSE(run.Run());
}

TEST(EditorScreen, RegistersComeFromMaskedCurPal) {
  EditorRun run;
  CurPal[5] = 0x7F4041;           // levels 65, 64, 127: each taken modulo 64
  CurPal[9] = 0x40000000 | 0x3F;  // bits outside the levels
  CurPal[0] = 0x123456;           // entries 0, 1 and 15 are not the editor's
  Enter(run);
  const auto& g = run.machine.graphics;
  EXPECT_EQ(CurPal[5], 0x3F0001);
  EXPECT_EQ(CurPal[9], 0x3F);
  EXPECT_EQ(CurPal[0], 0x123456);
  const auto expected = editor_test::DistinctPalette();
  for (int k = 2; k <= 14; ++k) {
    if (k == 5 || k == 9) continue;
    EXPECT_EQ(g.Register(k), expected[k]) << k;
  }
  EXPECT_EQ(g.Register(5), 0x3F0001);
  EXPECT_EQ(g.Register(9), 0x3F);
  EXPECT_EQ(g.Register(1), 0x282828);
  EXPECT_EQ(g.Register(0), 0);
  EXPECT_EQ(g.Register(15), 0x3F3F3F);
}

TEST(EditorScreen, ColumnTicksFrameAndLabels) {
  EditorRun run;
  Enter(run);
  const auto& g = run.machine.graphics;
  for (int c = 2; c <= 15; ++c) {
    const int top = 32 * (15 - c);
    // The ticks run on one pixel into the cell's bottom corners.
    EXPECT_TRUE(AllPixels(g, 12, top, 62, top + 30, c)) << "cell " << c;
    EXPECT_TRUE(AllPixels(g, 13, top + 31, 61, top + 31, c)) << "cell " << c;
    EXPECT_TRUE(AllPixels(g, 7, top + 31, 10, top + 31, 1)) << "left tick " << c;
    EXPECT_EQ(g.Pixel(12, top + 31), 1) << c;
    EXPECT_EQ(g.Pixel(62, top + 31), 1) << c;
    EXPECT_TRUE(AllPixels(g, 64, top + 31, 67, top + 31, 1)) << "right tick " << c;
    EXPECT_EQ(g.Pixel(6, top + 31), 0);
    EXPECT_EQ(g.Pixel(68, top + 31), 0);
  }
  EXPECT_TRUE(AllPixels(g, 12, 448, 62, 478, 0)) << "cell 1 is the background";
  EXPECT_TRUE(AllPixels(g, 11, 0, 11, 479, 1));
  EXPECT_TRUE(AllPixels(g, 63, 0, 63, 479, 1));
  EXPECT_TRUE(AllPixels(g, 11, 479, 63, 479, 1));

  // Each label group is lifted 4 pixels, level with its bars.
  plat::GraphicsScreen letters;
  for (int n = 0; n <= 14; ++n) {
    letters.PrintText(1, 1, "RGB", 15);
    const char* names[] = {"R", "G", "B"};
    for (int i = 0; i < 3; ++i) {
      const int top = 32 * n + 4 + 8 * i;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          ASSERT_EQ(g.Pixel(72 + x, top + y), letters.Pixel(8 * i + x, y))
              << names[i] << " of group " << n << " at (" << 72 + x << ", " << top + y << ")";
    }
    EXPECT_TRUE(AllPixels(g, 72, 32 * n, 79, 32 * n + 3, 0)) << "above group " << n;
  }
  EXPECT_TRUE(AllPixels(g, 72, 476, 79, 479, 0));
}

TEST(EditorScreen, BarsShowEachLevel) {
  EditorRun run;
  CurPal[7] = plat::MakeColour(10, 0, 63);
  Enter(run);
  const auto& g = run.machine.graphics;
  const int top = 32 * (15 - 7);
  const int red = top + 5, green = top + 13, blue = top + 21;

  // Red at 10: grey 82..92 with a dotted white top and dotted black bottom
  // counted from the value's end, the white track beyond it.
  EXPECT_EQ(g.Pixel(92, red), 15);
  EXPECT_EQ(g.Pixel(91, red), 1);
  EXPECT_EQ(g.Pixel(90, red), 15);
  EXPECT_EQ(g.Pixel(92, red + 4), 0);
  EXPECT_EQ(g.Pixel(91, red + 4), 1);
  EXPECT_TRUE(AllPixels(g, 82, red + 1, 92, red + 3, 1));
  EXPECT_TRUE(AllPixels(g, 93, red + 2, 145, red + 2, 15));
  EXPECT_TRUE(AllPixels(g, 93, red, 145, red + 1, 0));
  EXPECT_TRUE(AllPixels(g, 93, red + 3, 145, red + 4, 0));
  // Green at 0 still shows one grey column.
  EXPECT_TRUE(AllPixels(g, 82, green + 1, 82, green + 3, 1));
  EXPECT_EQ(g.Pixel(82, green), 15);
  EXPECT_EQ(g.Pixel(82, green + 4), 0);
  EXPECT_TRUE(AllPixels(g, 83, green + 2, 145, green + 2, 15));
  // Blue at 63 fills the whole range.
  EXPECT_TRUE(AllPixels(g, 82, blue + 1, 145, blue + 3, 1));
  EXPECT_EQ(g.Pixel(146, blue + 2), 0);

  // The fixed cells: white at 63 in all three bars, black at 0.
  for (int y : {5, 13, 21}) {
    EXPECT_TRUE(AllPixels(g, 82, y + 2, 145, y + 2, 1)) << y;
    EXPECT_TRUE(AllPixels(g, 82, 448 + y + 2, 82, 448 + y + 2, 1)) << y;
    EXPECT_TRUE(AllPixels(g, 83, 448 + y + 2, 145, 448 + y + 2, 15)) << y;
  }
}

TEST(EditorScreen, TextsMenuBoxesAndPointer) {
  EditorRun run;
  Enter(run);
  const auto& g = run.machine.graphics;
  EXPECT_TRUE(ShowsText(g, 1, 34, "Edit Palette.", 15));
  EXPECT_TRUE(ShowsText(g, 3, 34, "Test palette", 15));
  EXPECT_TRUE(ShowsText(g, 7, 30, "Black Background           White Background", 15));
  // The menu in white, Paste grey until something is copied.
  EXPECT_TRUE(ShowsText(g, 59, 21, "Copy", 15));
  EXPECT_TRUE(ShowsText(g, 59, 28, "Paste", 1));
  EXPECT_TRUE(ShowsText(g, 59, 36, "Flip", 15));
  EXPECT_TRUE(ShowsText(g, 59, 43, "Gamma", 15));
  EXPECT_TRUE(ShowsText(g, 59, 51, "Interpolate", 15));
  EXPECT_TRUE(ShowsText(g, 59, 65, "Save", 15));
  EXPECT_TRUE(ShowsText(g, 59, 72, "Abandon", 15));

  const std::pair<int, int> buttons[] = {{152, 200}, {208, 264}, {272, 320}, {328, 384},
                                         {392, 496}, {504, 552}, {560, 632}};
  for (auto [x1, x2] : buttons) {
    EXPECT_TRUE(AllPixels(g, x1, 456, x2, 456, 1)) << x1;
    EXPECT_TRUE(AllPixels(g, x1, 479, x2, 479, 1)) << x1;
    EXPECT_TRUE(AllPixels(g, x1, 457, x1, 478, 1)) << x1;
    EXPECT_TRUE(AllPixels(g, x2, 457, x2, 478, 1)) << x1;
    EXPECT_EQ(g.Pixel(x1 - 1, 460), 0) << x1;
  }
  EXPECT_TRUE(AllPixels(g, 200, 239, 620, 239, 1));
  EXPECT_TRUE(AllPixels(g, 200, 333, 620, 333, 1));
  EXPECT_TRUE(AllPixels(g, 200, 240, 200, 332, 1));
  EXPECT_TRUE(AllPixels(g, 620, 240, 620, 332, 1));
  EXPECT_TRUE(AllPixels(g, 160, 32, 639, 39, 0)) << "the prompt line starts blank";

  // The pointer starts in the help area, so its topic is the first text.
  EXPECT_EQ(run.machine.mouse.x(), 320);
  EXPECT_EQ(run.machine.mouse.y(), 330);
  EXPECT_TRUE(run.machine.mouse.pointer_shown());
  EXPECT_TRUE(ShowsText(g, 32, 27, "Help Area . . .", 15));
  EXPECT_TRUE(ShowsText(g, 38, 27, "you are helped at each stage of the process.", 15));
}

TEST(EditorScreen, DescriptionIsCentredByItsLengthWithoutTrailingSpaces) {
  struct Case {
    std::string caption;
    int column;
  };
  const Case cases[] = {
      {"Thirteen char", 34},
      {"abc", 38},
      {"abc    ", 38},
      {"ab", 39},
      {"", 40},
      {std::string(78, 'x'), 1},
      {std::string(79, 'y'), 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(editor::DescriptionColumn(c.caption), c.column) << c.caption;
}

TEST(EditorScreen, LongDescriptionStartsAtColumnOneAndIsCut) {
  EditorRun run;
  std::string caption;
  for (int i = 0; i < 90; ++i) caption += static_cast<char>('A' + i % 26);
  run.SetCurrentFile("TEST.TNP", caption);
  Enter(run);
  EXPECT_TRUE(ShowsText(run.machine.graphics, 3, 1, caption.substr(0, 80), 15));
}

TEST(EditorScreen, LeavingRestoresTheTextScreen) {
  EditorRun run;
  run.Key('a');
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(run.machine.mode(), plat::VideoMode::kText);
  EXPECT_FALSE(run.machine.mouse.pointer_shown());
  EXPECT_EQ(CurPal, editor_test::DistinctPalette()) << "Abandon keeps the colours, writes nothing";
  EXPECT_FALSE(run.dir.Exists("TEST.TNP"));
}

}  // namespace
