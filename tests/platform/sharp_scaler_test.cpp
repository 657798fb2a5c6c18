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

int RowsRedrawn(const std::vector<RowSpan>& spans) {
  int rows = 0;
  for (const RowSpan& span : spans) rows += span.count;
  return rows;
}

// Changed rows redraw only the picture rows they show in, one run for each
// group of them, and the result is the same as scaling the whole new frame
// afresh.
TEST(SharpScaler, ChangedRowsRedrawOnlyTheirPictureRows) {
  constexpr int kWidth = 64;
  constexpr int kHeight = 40;
  std::vector<std::uint32_t> frame = Pattern(kWidth, kHeight, 1);
  SharpScaler scaler;
  scaler.SetFrame(frame.data(), kWidth, kHeight, kWidth);
  EXPECT_EQ(RowsRedrawn(scaler.Scale(128, 96)), 96);
  scaler.SetFrame(frame.data(), kWidth, kHeight, kWidth);
  EXPECT_TRUE(scaler.Scale(128, 96).empty()) << "nothing changed";

  for (int row : {3, 30})
    for (int x = 0; x < kWidth; ++x) frame[row * kWidth + x] ^= 0x00FF00;
  scaler.SetFrame(frame.data(), kWidth, kHeight, kWidth);
  const std::vector<RowSpan> spans = scaler.Scale(128, 96);
  ASSERT_EQ(spans.size(), 2u);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const int row = i == 0 ? 3 : 30;
    EXPECT_GE(spans[i].first, row * 96 / kHeight - 1);
    EXPECT_LE(spans[i].first + spans[i].count, (row + 1) * 96 / kHeight + 1);
    EXPECT_GT(spans[i].count, 0);
  }

  SharpScaler fresh;
  fresh.SetFrame(frame.data(), kWidth, kHeight, kWidth);
  fresh.Scale(128, 96);
  EXPECT_EQ(scaler.picture(), fresh.picture());
  // A new picture size redraws everything.
  EXPECT_EQ(RowsRedrawn(scaler.Scale(100, 70)), 70);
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
