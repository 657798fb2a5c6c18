// Where the picture sits in the window, and pointer positions through it.
#include "platform/sdl/picture_geometry.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

// The window's tighter side sets the size and the spare space is split between the two bars. 1920
// x 1080 is limited by its height: 1080 * 4 / 3 = 1440 wide, and the 480 columns left over give x
// = 240. At 641 x 480 the single spare column goes to the right, so x stays 0.
TEST(PictureGeometry, LetterboxIsTheLargestCentred4To3Area) {
  const struct {
    int width, height;
    PictureRect expected;
  } cases[] = {
      {1280, 960, {0, 0, 1280, 960}},
      {640, 480, {0, 0, 640, 480}},
      {1920, 1080, {240, 0, 1440, 1080}},
      {1280, 1280, {0, 160, 1280, 960}},
      {641, 480, {0, 0, 640, 480}},
      {1000, 1000, {0, 125, 1000, 750}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Letterbox(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

// Each axis has its own factor, rounded up and at least 1, even for an empty picture. For 1280 x
// 960 with 400 rows, the width needs 1280 / 640 = 2 and the height 960 / 400 = 2.4, so 3, which
// gives 1280 x 1200.
TEST(PictureGeometry, SharpScalingEnlargesByTheLeastWholeFactorsThatReachThePicture) {
  const struct {
    PictureRect picture;
    int frame_height;  // 480 graphics, 400 text
    PixelSize expected;
  } cases[] = {
      {{0, 0, 1280, 960}, 480, {1280, 960}},  // a whole multiple: the picture itself
      {{0, 0, 1280, 960}, 400, {1280, 1200}},
      {{240, 0, 1440, 1080}, 480, {1920, 1440}},
      {{0, 0, 1000, 750}, 400, {1280, 800}},
      {{0, 0, 320, 240}, 480, {640, 480}},  // smaller than the frame: factor 1
      {{0, 0, 0, 0}, 480, {640, 480}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SharpScaleSize(c.picture, 640, c.frame_height), c.expected)
        << c.picture.width << "x" << c.picture.height << " of " << c.frame_height;
  }
}

// The picture's offset comes off before scaling: x = 960 in the wide picture is 720 of 1440
// columns, so 320 of 640. Fractions are dropped: 500 * 480 / 1080 = 222.2 becomes 222.
TEST(PictureGeometry, WindowPositionsBecomeScreenPixels) {
  const PictureRect doubled{0, 0, 1280, 960};
  const PictureRect wide{240, 0, 1440, 1080};  // 1920 x 1080, bars left and right
  const struct {
    PictureRect picture;
    int screen_height;  // 480 graphics, 400 text
    int x, y;
    ScreenPoint expected;
  } cases[] = {
      {doubled, 480, 0, 0, {0, 0}},
      {doubled, 480, 3, 5, {1, 2}},
      {doubled, 480, 1279, 959, {639, 479}},
      {doubled, 400, 1279, 959, {639, 399}},
      {doubled, 400, 640, 480, {320, 200}},
      {doubled, 400, 0, 12, {0, 5}},  // text rows are 2.4 window pixels high
      {wide, 480, 240, 0, {0, 0}},
      {wide, 480, 1679, 1079, {639, 479}},
      {wide, 480, 960, 540, {320, 240}},
      // Outside the picture (the bars, or beyond the window): the nearest edge.
      {wide, 480, 100, 500, {0, 222}},
      {wide, 480, 1900, 500, {639, 222}},
      {wide, 400, -30, -7, {0, 0}},
      {wide, 400, 5000, 5000, {639, 399}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowToScreen(c.x, c.y, c.picture, 640, c.screen_height), c.expected)
        << c.x << "," << c.y << " in " << c.picture.width << "x" << c.picture.height << " of "
        << c.screen_height;
  }
}

// These pictures are all at least 640 x 480, so no two screen pixels have to share a window pixel.
// The tightest case is 400 rows in 480, where a row is only 1.2 window rows high.
TEST(PictureGeometry, PixelCentresMapBackToTheirPixel) {
  const PictureRect pictures[] = {Letterbox(640, 480), Letterbox(1280, 960), Letterbox(1920, 1080),
                                  Letterbox(1000, 777), Letterbox(2561, 1600)};
  for (const PictureRect& picture : pictures) {
    for (int height : {400, 480}) {
      for (int x = 0; x < 640; ++x) {
        const ScreenPoint at = ScreenToWindow(x, height / 2, picture, 640, height);
        // ASSERT leaves the test at the first mismatch, so a wrong scale doesn't report hundreds
        // of pixels.
        ASSERT_EQ(WindowToScreen(at.x, at.y, picture, 640, height).x, x) << picture.width;
      }
      for (int y = 0; y < height; ++y) {
        const ScreenPoint at = ScreenToWindow(0, y, picture, 640, height);
        ASSERT_EQ(WindowToScreen(at.x, at.y, picture, 640, height).y, y) << picture.height;
      }
    }
  }
}

}  // namespace
}  // namespace plat
