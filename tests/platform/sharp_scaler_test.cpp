// Sharp scaling on the CPU: the taps along an axis, and the picture brought
// up to date row by row.
#include "platform/sdl/sharp_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace plat {
namespace {

using Tap = SharpScaler::Tap;

TEST(SharpScaler, WholeFactorsAreNearestNeighbour) {
  for (const auto& [frame, picture] : {std::pair{640, 1280}, {480, 960}, {400, 400}}) {
    const std::vector<Tap> taps = SharpScaler::AxisTaps(frame, picture);
    ASSERT_EQ(taps.size(), static_cast<std::size_t>(picture));
    const int factor = picture / frame;
    for (int j = 0; j < picture; ++j) {
      EXPECT_EQ(taps[j].first, j / factor) << frame << " in " << picture << " at " << j;
      EXPECT_EQ(taps[j].weight, 0);
    }
  }
}

// 400 text rows in 960 (and odd window sizes): every frame row gets nearly
// the same share of the picture (nearest-neighbour alone would give 2 rows
// to some and 3 to others, a difference of a whole row), and only one
// picture row at each edge between two frame rows mixes them, so glyphs
// stay sharp and rows equally high.
TEST(SharpScaler, RowsComeOutEquallyHighWithOneMixedRowAtEachEdge) {
  for (const auto& [frame, picture] : {std::pair{400, 960}, {400, 700}, {640, 1000}}) {
    SCOPED_TRACE(testing::Message() << frame << " in " << picture);
    const std::vector<Tap> taps = SharpScaler::AxisTaps(frame, picture);
    std::vector<double> share(frame, 0.0);
    std::vector<int> mixed_at_edge(frame, 0);
    for (const Tap& t : taps) {
      ASSERT_GE(t.second, t.first);
      ASSERT_LE(t.second - t.first, 1);
      share[t.first] += (256 - t.weight) / 256.0;
      share[t.second] += t.weight / 256.0;
      if (t.weight != 0) ++mixed_at_edge[t.first];
    }
    const double each = static_cast<double>(picture) / frame;
    for (int r = 1; r + 1 < frame; ++r) {  // the clamped edges aside
      EXPECT_NEAR(share[r], each, 0.25) << "frame row " << r;
      EXPECT_LE(mixed_at_edge[r], 1) << "frame row " << r;
    }
  }
}

std::vector<std::uint32_t> Pattern(int width, int height, std::uint32_t seed) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint32_t>((i * 2654435761u + seed) & 0xFFFFFF);
  return pixels;
}

int PixelsRedrawn(const std::vector<PictureRect>& areas) {
  int pixels = 0;
  for (const PictureRect& area : areas) pixels += area.width * area.height;
  return pixels;
}

std::vector<std::uint32_t> ScaledAfresh(const std::vector<std::uint32_t>& frame, int width,
                                        int height, int picture_width, int picture_height) {
  SharpScaler fresh;
  fresh.SetFrame(frame.data(), width, height, width);
  fresh.Scale(picture_width, picture_height);
  return fresh.picture();
}

// Each area lies in the picture, no two overlap, and every pixel that
// differs from `before` lies in one.
void ExpectChangesRedrawnOnce(const std::vector<PictureRect>& areas,
                              const std::vector<std::uint32_t>& before, const SharpScaler& scaler,
                              int picture_width, int picture_height) {
  std::vector<int> covered(before.size(), 0);
  for (const PictureRect& area : areas) {
    ASSERT_GE(area.x, 0);
    ASSERT_GE(area.y, 0);
    ASSERT_LE(area.x + area.width, picture_width);
    ASSERT_LE(area.y + area.height, picture_height);
    for (int y = area.y; y < area.y + area.height; ++y)
      for (int x = area.x; x < area.x + area.width; ++x) ++covered[y * picture_width + x];
  }
  const std::vector<std::uint32_t>& after = scaler.picture();
  for (std::size_t i = 0; i < after.size(); ++i) {
    ASSERT_LE(covered[i], 1) << "areas overlap at pixel " << i;
    if (after[i] != before[i]) {
      ASSERT_EQ(covered[i], 1) << "changed pixel " << i << " not redrawn";
    }
  }
}

// Changed rows redraw only the picture rows they show in, one area for each
// group of them, and the result is the same as scaling the whole new frame
// afresh.
TEST(SharpScaler, ChangedRowsRedrawOnlyTheirPictureRows) {
  constexpr int kWidth = 64;
  constexpr int kHeight = 40;
  std::vector<std::uint32_t> frame = Pattern(kWidth, kHeight, 1);
  SharpScaler scaler;
  scaler.SetFrame(frame.data(), kWidth, kHeight, kWidth);
  EXPECT_EQ(PixelsRedrawn(scaler.Scale(128, 96)), 128 * 96);
  scaler.SetFrame(frame.data(), kWidth, kHeight, kWidth);
  EXPECT_TRUE(scaler.Scale(128, 96).empty()) << "nothing changed";

  for (int row : {3, 30})
    for (int x = 0; x < kWidth; ++x) frame[row * kWidth + x] ^= 0x00FF00;
  scaler.SetFrame(frame.data(), kWidth, kHeight, kWidth);
  const std::vector<PictureRect> areas = scaler.Scale(128, 96);
  ASSERT_EQ(areas.size(), 2u);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const int row = i == 0 ? 3 : 30;
    EXPECT_EQ(areas[i].x, 0);
    EXPECT_EQ(areas[i].width, 128);
    EXPECT_GE(areas[i].y, row * 96 / kHeight - 1);
    EXPECT_LE(areas[i].y + areas[i].height, (row + 1) * 96 / kHeight + 1);
    EXPECT_GT(areas[i].height, 0);
  }
  EXPECT_EQ(scaler.picture(), ScaledAfresh(frame, kWidth, kHeight, 128, 96));
  // A new picture size redraws everything.
  EXPECT_EQ(PixelsRedrawn(scaler.Scale(100, 70)), 100 * 70);
}

// A list's border that changes down the rows of the list (its focus) is
// redrawn as a few narrow areas, not as whole rows; at every size, each
// changed pixel of the picture lies in an area, the areas do not overlap,
// and the picture is the same as one scaled afresh.
TEST(SharpScaler, ChangedColumnsRedrawOnlyTheAreasTheyShowIn) {
  constexpr int kWidth = 640;
  constexpr int kHeight = 400;
  for (const auto& [picture_width, picture_height] :
       {std::pair{640, 960}, {1280, 960}, {1000, 700}, {400, 300}}) {
    SCOPED_TRACE(testing::Message() << picture_width << "x" << picture_height);
    std::vector<std::uint32_t> frame = Pattern(kWidth, kHeight, 7);
    SharpScaler scaler;
    scaler.SetFrame(frame.data(), kWidth, kHeight, kWidth);
    scaler.Scale(picture_width, picture_height);
    const std::vector<std::uint32_t> before = scaler.picture();

    for (int y = 48; y < 368; ++y)  // two borders, a cell wide, down 40 text rows
      for (int x : {96, 103, 280, 287}) frame[y * kWidth + x] ^= 0xFFFFFF;
    frame[10 * kWidth + 600] ^= 0x0000FF;  // and one pixel elsewhere
    scaler.SetFrame(frame.data(), kWidth, kHeight, kWidth);
    const std::vector<PictureRect> areas = scaler.Scale(picture_width, picture_height);
    ASSERT_FALSE(areas.empty());
    EXPECT_LT(PixelsRedrawn(areas), picture_width * picture_height / 10);

    ExpectChangesRedrawnOnce(areas, before, scaler, picture_width, picture_height);
    EXPECT_EQ(scaler.picture(),
              ScaledAfresh(frame, kWidth, kHeight, picture_width, picture_height));
  }
}

// A new screen over the same backdrop changes each row in other columns;
// it is uploaded in a few areas, not in one or more for each row.
TEST(SharpScaler, AChangeAllOverTheScreenTakesFewUploads) {
  constexpr int kWidth = 640;
  constexpr int kHeight = 400;
  std::vector<std::uint32_t> frame = Pattern(kWidth, kHeight, 3);
  SharpScaler scaler;
  scaler.SetFrame(frame.data(), kWidth, kHeight, kWidth);
  scaler.Scale(640, 960);
  const std::vector<std::uint32_t> before = scaler.picture();

  for (int y = 0; y < kHeight; ++y)  // a text row in four: what lies apart differs
    for (int x = 0; x < kWidth; ++x)
      if ((x / 8 + y / 16) % 5 != 0 || y % 64 < 16) frame[y * kWidth + x] ^= 0x102030;
  scaler.SetFrame(frame.data(), kWidth, kHeight, kWidth);
  const std::vector<PictureRect> areas = scaler.Scale(640, 960);
  EXPECT_LE(areas.size(), 8u);
  ExpectChangesRedrawnOnce(areas, before, scaler, 640, 960);
  EXPECT_EQ(scaler.picture(), ScaledAfresh(frame, kWidth, kHeight, 640, 960));
}

TEST(SharpScaler, MixedRowsBlendTheirTwoColours) {
  const std::vector<std::uint32_t> frame = {0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF};
  SharpScaler scaler;
  scaler.SetFrame(frame.data(), 1, 4, 1);
  scaler.Scale(1, 10);
  const std::vector<Tap> taps = SharpScaler::AxisTaps(4, 10);
  for (int j = 0; j < 10; ++j) {
    const std::uint32_t want_level = taps[j].second <= 1  ? 0
                                     : taps[j].first >= 2 ? 255
                                                          : taps[j].weight * 255 / 256;
    const std::uint32_t got = scaler.picture()[j];
    EXPECT_NEAR(static_cast<int>(got & 0xFF), static_cast<int>(want_level), 1) << j;
    EXPECT_EQ(got & 0xFF, (got >> 8) & 0xFF) << j;
  }
}

}  // namespace
}  // namespace plat
