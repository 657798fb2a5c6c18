// The two preview areas: block levels of the cone, the keys and the grey
// placeholders, on a freshly cleared screen.
#include "editor/preview_areas.h"

#include <gtest/gtest.h>

#include "editor_fixture.h"
#include "platform/machine.h"

namespace {

using editor_test::AllPixels;

// The level 0..14 (hex) of block (i, j), computed apart from the program:
// one row per j = 1..31, one character per i = 1..31.
constexpr const char* kLevels[31] = {
    "aaa999888888888889999aaabbccdde", "aa99988887777788888999aaabbccdd",
    "a9988887777777777888999aabbbccd", "998887777766667777788999aabbccd",
    "9888777666666666777788999aabbcc", "8887776666555666667778899aabbcc",
    "88776666555555556667778899aabbc", "87776655555445555666778899aabbc",
    "877665554444444455566778899aabc", "776655544443444445566778899aabb",
    "776655444333333444556677889aabb", "7665544333333333444556778899aab",
    "7665444332222223344556677899aab", "6655443322222222334456677889aab",
    "6655433222111122334455677889aab", "66544332211111122344556678899ab",
    "66544332110001122334556678899ab", "66544332110000122334556678899ab",
    "66544322110000122334556678899ab", "66544332110000122334556678899ab",
    "66544332211001122334556678899ab", "6655433221111122334455677889aab",
    "6655443322111222334456677889aab", "7655443332222223344556677899aab",
    "7665544333222233344556678899aab", "7665544433333333445566778899abb",
    "776655444433334445556677899aabb", "776665544444444455566778899aabb",
    "877666555444445555667778899abbc", "88776665555555555666778899aabbc",
    "8877766665555556666778899aabbcc",
};

int LevelOf(int i, int j) {
  const char ch = kLevels[j - 1][i - 1];
  return ch <= '9' ? ch - '0' : ch - 'a' + 10;
}

class PreviewAreas : public ::testing::Test {
 protected:
  PreviewAreas() {
    rig_.machine.SetGraphicsMode();
    editor::DrawPreviewAreas();
  }
  const plat::GraphicsScreen& g() const { return rig_.machine.graphics; }

  testing_support::ProgramRig rig_;
};

TEST_F(PreviewAreas, BlocksFollowTheConeOnBothBackgrounds) {
  for (int i = 1; i <= 31; ++i) {
    for (int j = 1; j <= 31; ++j) {
      const int level = LevelOf(i, j);
      const int on_black = level <= 1 ? 15 : 16 - level;
      const int on_white = level <= 1 ? 0 : level;
      const int x = 20 + 5 * i, y = 74 + 4 * j;
      ASSERT_TRUE(AllPixels(g(), 200 + x, y, 204 + x, y + 3, on_black)) << i << ", " << j;
      ASSERT_TRUE(AllPixels(g(), 420 + x, y, 424 + x, y + 3, on_white)) << i << ", " << j;
    }
  }
}

TEST_F(PreviewAreas, FramesAndBackgrounds) {
  for (int x0 : {200, 420}) {
    EXPECT_TRUE(AllPixels(g(), x0, 60, x0 + 200, 60, 1));
    EXPECT_TRUE(AllPixels(g(), x0, 220, x0 + 200, 220, 1));
    EXPECT_TRUE(AllPixels(g(), x0, 61, x0, 219, 1));
    EXPECT_TRUE(AllPixels(g(), x0 + 200, 61, x0 + 200, 219, 1));
  }
  // Inside, away from the decorations: black on the left, white on the right.
  EXPECT_TRUE(AllPixels(g(), 206, 70, 211, 105, 0));
  EXPECT_TRUE(AllPixels(g(), 426, 70, 431, 105, 15));
  EXPECT_TRUE(AllPixels(g(), 575, 68, 601, 76, 15));
  EXPECT_EQ(g().Pixel(419, 140), 0) << "the white fill stays inside its box";
}

TEST_F(PreviewAreas, KeysReadFromWhiteOnBlackAndFromBlackOnWhite) {
  for (int k = 2; k <= 15; ++k) {
    const int y = 8 * k + 68;
    EXPECT_TRUE(AllPixels(g(), 392, y, 399, y + 7, 17 - k)) << k;
    EXPECT_TRUE(AllPixels(g(), 612, y, 619, y + 7, k == 2 ? 0 : k - 1)) << k;
  }
}

TEST_F(PreviewAreas, PlaceholdersAreGreyAndDotted) {
  // &H7777 leaves out every fourth pixel, counted from the first point.
  const auto dotted = [&](int x, int y, int attr_between) {
    EXPECT_EQ(g().Pixel(x, y), attr_between) << x << ", " << y;
    EXPECT_EQ(g().Pixel(x + 1, y), 1) << x + 1 << ", " << y;
    EXPECT_EQ(g().Pixel(x + 3, y), 1) << x + 3 << ", " << y;
    EXPECT_EQ(g().Pixel(x + 4, y), attr_between) << x + 4 << ", " << y;
  };
  for (int x0 : {200, 420}) {
    const int back = x0 == 200 ? 0 : 15;
    for (int y = 64; y <= 67; ++y) dotted(x0 + 70, y, back);    // title
    for (int y = 216; y <= 218; ++y) dotted(x0 + 75, y, back);  // axis title
    dotted(x0 + 12, 4 * 1 + 75, back);                          // row label
    EXPECT_EQ(g().Pixel(x0 + 3, 110), back);                    // vertical axis title
    EXPECT_TRUE(AllPixels(g(), x0 + 3, 111, x0 + 5, 113, 1));
    EXPECT_TRUE(AllPixels(g(), x0 + 22, 80, x0 + 24, 80, 1));    // row tick, j = 1
    EXPECT_TRUE(AllPixels(g(), x0 + 22, 200, x0 + 24, 200, 1));  // row tick, j = 31
    EXPECT_TRUE(AllPixels(g(), x0 + 27, 202, x0 + 27, 203, 1));  // short tick, i = 1
    EXPECT_EQ(g().Pixel(x0 + 27, 207), back);
    EXPECT_TRUE(AllPixels(g(), x0 + 37, 202, x0 + 37, 207, 1));    // long tick, i = 3
    EXPECT_TRUE(AllPixels(g(), x0 + 177, 202, x0 + 177, 207, 1));  // long tick, i = 31
    EXPECT_EQ(g().Pixel(x0 + 167, 207), back);                     // short tick, i = 29
    EXPECT_TRUE(AllPixels(g(), x0 + 190, 88, x0 + 191, 88, 1));    // key tick, k = 1
    EXPECT_TRUE(AllPixels(g(), x0 + 190, 192, x0 + 191, 192, 1));  // key tick, k = 14
    EXPECT_EQ(g().Pixel(x0 + 192, 88), x0 == 200 ? 15 : 0) << "key box beside the tick";
  }
}

}  // namespace
