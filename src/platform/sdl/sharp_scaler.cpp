#include "platform/sdl/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {
namespace {

// a and b mixed, b weighing w of 1..256; the unused top byte comes out 0.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  const std::uint32_t red_blue = (((a & 0xFF00FF) * v + (b & 0xFF00FF) * w) >> 8) & 0xFF00FF;
  const std::uint32_t green = (((a & 0x00FF00) * v + (b & 0x00FF00) * w) >> 8) & 0x00FF00;
  return red_blue | green;
}

}  // namespace

std::vector<SharpScaler::Tap> SharpScaler::AxisTaps(int frame, int picture) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(picture, 0)));
  if (frame <= 0) return taps;
  // The enlarged image: `factor` pixels per frame pixel.
  const int factor = std::max(1, (picture + frame - 1) / frame);
  const int enlarged = frame * factor;
  for (int j = 0; j < picture; ++j) {
    // Where a linear filter samples the enlarged image for output pixel j,
    // clamped at the edges.
    const double at = (j + 0.5) * enlarged / picture - 0.5;
    int i0 = static_cast<int>(std::floor(at));
    double fraction = at - i0;
    if (i0 < 0) {
      i0 = 0;
      fraction = 0;
    }
    const int i1 = std::min(i0 + 1, enlarged - 1);
    Tap& tap = taps[static_cast<std::size_t>(j)];
    tap.first = i0 / factor;
    tap.second = i1 / factor;
    tap.weight = tap.first == tap.second ? 0 : static_cast<int>(std::lround(fraction * 256));
  }
  return taps;
}

void SharpScaler::SetFrame(const std::uint32_t* pixels, int width, int height, int stride) {
  if (width != frame_width_ || height != frame_height_) {
    frame_width_ = width;
    frame_height_ = height;
    frame_.assign(static_cast<std::size_t>(width) * height, 0);
    row_stale_.assign(static_cast<std::size_t>(height), true);
    all_stale_ = true;
  }
  const std::size_t row_bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* from = pixels + static_cast<std::size_t>(y) * stride;
    std::uint32_t* to = frame_.data() + static_cast<std::size_t>(y) * width;
    if (std::memcmp(from, to, row_bytes) == 0) continue;
    std::memcpy(to, from, row_bytes);
    row_stale_[static_cast<std::size_t>(y)] = true;
  }
}

void SharpScaler::ScaleRow(int frame_row) {
  const std::uint32_t* from = frame_.data() + static_cast<std::size_t>(frame_row) * frame_width_;
  std::uint32_t* to = wide_rows_.data() + static_cast<std::size_t>(frame_row) * picture_width_;
  if (x_whole_) {
    for (int x = 0; x < picture_width_; ++x)
      to[x] = from[x_taps_[static_cast<std::size_t>(x)].first];
    return;
  }
  for (int x = 0; x < picture_width_; ++x) {
    const Tap& tap = x_taps_[static_cast<std::size_t>(x)];
    to[x] = Mix(from[tap.first], from[tap.second], static_cast<std::uint32_t>(tap.weight));
  }
}

std::vector<RowSpan> SharpScaler::Scale(int picture_width, int picture_height) {
  if (picture_width != picture_width_ || picture_height != picture_height_ ||
      x_taps_.size() != static_cast<std::size_t>(picture_width) || all_stale_) {
    picture_width_ = std::max(picture_width, 0);
    picture_height_ = std::max(picture_height, 0);
    x_taps_ = AxisTaps(frame_width_, picture_width_);
    x_whole_ =
        std::all_of(x_taps_.begin(), x_taps_.end(), [](const Tap& t) { return t.weight == 0; });
    y_taps_ = AxisTaps(frame_height_, picture_height_);
    wide_rows_.assign(static_cast<std::size_t>(picture_width_) * frame_height_, 0);
    picture_.assign(static_cast<std::size_t>(picture_width_) * picture_height_, 0);
    std::fill(row_stale_.begin(), row_stale_.end(), true);
    all_stale_ = false;
  }
  if (frame_width_ <= 0 || frame_height_ <= 0) return {};
  for (int y = 0; y < frame_height_; ++y)
    if (row_stale_[static_cast<std::size_t>(y)]) ScaleRow(y);
  std::vector<RowSpan> redrawn;
  for (int j = 0; j < picture_height_; ++j) {
    const Tap& tap = y_taps_[static_cast<std::size_t>(j)];
    if (!row_stale_[static_cast<std::size_t>(tap.first)] &&
        !row_stale_[static_cast<std::size_t>(tap.second)])
      continue;
    const std::uint32_t* a =
        wide_rows_.data() + static_cast<std::size_t>(tap.first) * picture_width_;
    const std::uint32_t* b =
        wide_rows_.data() + static_cast<std::size_t>(tap.second) * picture_width_;
    std::uint32_t* to = picture_.data() + static_cast<std::size_t>(j) * picture_width_;
    const auto w = static_cast<std::uint32_t>(tap.weight);
    if (w == 0)
      std::memcpy(to, a, static_cast<std::size_t>(picture_width_) * sizeof(std::uint32_t));
    else
      for (int x = 0; x < picture_width_; ++x) to[x] = Mix(a[x], b[x], w);
    if (!redrawn.empty() && redrawn.back().first + redrawn.back().count == j)
      ++redrawn.back().count;
    else
      redrawn.push_back({j, 1});
  }
  std::fill(row_stale_.begin(), row_stale_.end(), false);
  return redrawn;
}

}  // namespace plat
