// Sharp scaling on the CPU (picture_geometry.h's rule: the frame enlarged
// by whole factors with nearest-neighbour, that image scaled to the picture
// with linear filtering), done in one pass into an image of the scaled
// size, and only where the frame changed since the last frame: changes are
// tracked per row in columns of a few pixels, so a present uploads the
// parts of rows a key changed (a list's border, a highlighted entry), where
// scaling on the renderer redrew and filtered the whole enlarged image twice
// for every present. Neighbouring rows changed in other columns share an
// upload where that costs less than one upload each.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/sdl/picture_geometry.h"

namespace plat {

class SharpScaler {
 public:
  // Takes the next frame (XRGB, `stride` pixels a row); the parts that
  // differ from the frame before are redrawn by the next Scale.
  void SetFrame(const std::uint32_t* pixels, int width, int height, int stride);
  // Brings picture() up to date at picture_width x picture_height (all of
  // it when the size or the frame's size changed, or after Invalidate) and
  // returns the areas it redrew, top first, none overlapping; every pixel
  // of the picture that changed lies in one of them.
  std::vector<PictureRect> Scale(int picture_width, int picture_height);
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
  // Changes are tracked in columns of column_pixels_ frame pixels (8, a
  // text cell, for any frame up to kMostColumns * 8 pixels wide).
  static constexpr int kMostColumns = 128;
  using Columns = std::bitset<kMostColumns>;
  struct Span {
    int first = 0;
    int end = 0;  // one past the last
  };
  // At most this many spans a row or a band; more become one span.
  static constexpr std::size_t kMostSpans = 8;
  // The picture columns that show `columns` (runs of set bits, short gaps
  // closed, a few at most: each becomes an upload of its own).
  std::vector<Span> PictureSpans(const Columns& columns) const;
  void ScaleRow(int frame_row, Span span);

  // Picture rows [top, bottom) uploaded together, one upload a span.
  struct Band {
    int top = 0;
    int bottom = 0;
    std::vector<Span> spans;
  };
  static long UploadCost(const Band& band);
  static Band Joined(const Band& upper, const Band& lower);
  // Adds `band` below the last of `bands`, joined to it where one band
  // costs no more than the two apart.
  static void AddBand(std::vector<Band>& bands, Band band);

  int frame_width_ = 0;
  int frame_height_ = 0;
  int column_pixels_ = 8;
  std::vector<std::uint32_t> frame_;  // the frame last taken
  std::vector<Columns> changed_;      // per frame row: columns changed since the last Scale
  bool all_stale_ = true;

  int picture_width_ = 0;
  int picture_height_ = 0;
  std::vector<Tap> x_taps_;
  bool x_whole_ = false;  // a whole factor across: no mixing
  std::vector<Tap> y_taps_;
  std::vector<Span> column_picture_;      // per column: the picture columns its pixels reach
  std::vector<std::uint32_t> wide_rows_;  // each frame row scaled across
  std::vector<std::uint32_t> picture_;
};

}  // namespace plat
