// Sharp scaling on the CPU (picture_geometry.h's rule: the frame enlarged
// by whole factors with nearest-neighbour, that image scaled to the picture
// with linear filtering), done in one pass into an image of the scaled
// size, and only for the rows whose frame rows changed since the last
// frame. A text-screen present then uploads the few rows a key changed,
// where scaling on the renderer redrew and filtered the whole enlarged
// image twice for every present.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

struct RowSpan {
  int first = 0;
  int count = 0;  // 0: nothing was redrawn
};

class SharpScaler {
 public:
  // Takes the next frame (XRGB, `stride` pixels a row); the rows that differ
  // from the frame before are redrawn by the next Scale.
  void SetFrame(const std::uint32_t* pixels, int width, int height, int stride);
  // Brings picture() up to date at picture_width x picture_height (all of
  // it when the size or the frame's size changed, or after Invalidate) and
  // returns the runs of rows it redrew, top first.
  std::vector<RowSpan> Scale(int picture_width, int picture_height);
  void Invalidate() { all_stale_ = true; }

  const std::vector<std::uint32_t>& picture() const { return picture_; }
  int picture_width() const { return picture_width_; }
  int picture_height() const { return picture_height_; }

  // One output pixel's two source pixels along an axis and the weight of
  // the second, 0..256.
  struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;
  };
  // The taps along an axis of `frame` pixels shown in `picture` pixels.
  static std::vector<Tap> AxisTaps(int frame, int picture);

 private:
  void ScaleRow(int frame_row);

  int frame_width_ = 0;
  int frame_height_ = 0;
  std::vector<std::uint32_t> frame_;  // the frame last taken
  std::vector<bool> row_stale_;       // frame rows changed since the last Scale
  bool all_stale_ = true;

  int picture_width_ = 0;
  int picture_height_ = 0;
  std::vector<Tap> x_taps_;
  bool x_whole_ = false;  // a whole factor across: no mixing
  std::vector<Tap> y_taps_;
  std::vector<std::uint32_t> wide_rows_;  // each frame row scaled across
  std::vector<std::uint32_t> picture_;
};

}  // namespace plat
