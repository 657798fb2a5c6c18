/*
 * Scales a frame to a picture of another size on the CPU, blending only where a picture pixel
 * straddles two frame pixels, and reports the rectangles it redrew. SetFrame compares the new
 * pixels with a kept copy and marks the changed columns of each row. Scale then stretches those
 * parts sideways into wide_rows_, blends pairs of these rows into picture_, and clears the marks.
 * SetFrame has to come first, and marks from several calls add up until Scale runs. Both buffers
 * keep their pixels between calls, which is why unmarked parts can be skipped.
 */
#include "platform/sdl/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace plat {
namespace {

// a and b mixed, b weighing w of 1..256; the unused top byte comes out 0.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  // Red and blue share one multiplication: the weights sum to 256, so blue's product stays below
  // bit 16 and red's fits in 32 bits. Mixing 0 with 255 at w = 160 gives 40800 >> 8 = 159.
  const std::uint32_t v = 256 - w;
  const std::uint32_t red_blue = (((a & 0xFF00FF) * v + (b & 0xFF00FF) * w) >> 8) & 0xFF00FF;
  const std::uint32_t green = (((a & 0x00FF00) * v + (b & 0x00FF00) * w) >> 8) & 0x00FF00;
  return red_blue | green;
}

// An upload costs a fixed overhead besides its pixels (about this many
// pixels' worth under a software renderer); a change that moves about the
// columns from row to row (a new form over the backdrop) would otherwise
// be hundreds of uploads of a row or two each.
constexpr long kUploadPixels = 2048;

}  // namespace

// Gives each picture pixel the two frame pixels it reads and the second one's weight, 0 to 256.
// For frame 400 and picture 960, factor is 3 and enlarged 1200. Pixel 1 samples at 1.375, wholly
// inside frame pixel 0, and gets weight 0; pixel 2 samples at 2.625, across the border of frame
// pixels 0 and 1, and gets weight 160.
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
    // At a whole multiple the last sample falls exactly on the last enlarged pixel, and its
    // neighbour would be one past the end.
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
    // Rounded up so that the column index stays below kMostColumns however wide the frame is.
    column_pixels_ = std::max(8, (width + kMostColumns - 1) / kMostColumns);
    frame_.assign(static_cast<std::size_t>(width) * height, 0);
    changed_.assign(static_cast<std::size_t>(height), Columns{});
    // Zero pixels of the new frame match the cleared copy and go unmarked, so Scale has to be told
    // to redraw everything.
    all_stale_ = true;
  }
  const std::size_t row_bytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* from = pixels + static_cast<std::size_t>(y) * stride;
    std::uint32_t* to = frame_.data() + static_cast<std::size_t>(y) * width;
    if (std::memcmp(from, to, row_bytes) == 0) continue;
    Columns& changed = changed_[static_cast<std::size_t>(y)];
    for (int x = 0, column = 0; x < width; x += column_pixels_, ++column) {
      const std::size_t bytes =
          static_cast<std::size_t>(std::min(column_pixels_, width - x)) * sizeof(std::uint32_t);
      if (std::memcmp(from + x, to + x, bytes) == 0) continue;
      std::memcpy(to + x, from + x, bytes);
      changed.set(static_cast<std::size_t>(column));
    }
  }
}

// Turns changed frame columns into ascending, disjoint picture ranges. Changed columns 2 and 6
// have three between them and form one group; 2 and 7 have four and form two.
std::vector<SharpScaler::Span> SharpScaler::PictureSpans(const Columns& columns) const {
  // A gap of a few columns costs less to redraw than an upload of its own.
  constexpr int kClosedGap = 4;
  std::vector<Span> spans;
  auto add = [&](int first_column, int last_column) {
    Span span{picture_width_, 0};
    for (int c = first_column; c <= last_column; ++c) {
      const Span& reach = column_picture_[static_cast<std::size_t>(c)];
      span.first = std::min(span.first, reach.first);
      span.end = std::max(span.end, reach.end);
    }
    // When the picture is smaller than the frame, a column may be read by no picture pixel and its
    // reach stays empty.
    if (span.first >= span.end) return;
    if (!spans.empty() && span.first <= spans.back().end)
      spans.back().end = std::max(spans.back().end, span.end);
    else
      spans.push_back(span);
  };
  int start = -1;
  int last = -1;
  for (int c = 0; c < static_cast<int>(column_picture_.size()); ++c) {
    if (!columns[static_cast<std::size_t>(c)]) continue;
    if (start >= 0 && c - last - 1 >= kClosedGap) {
      add(start, last);
      start = -1;
    }
    if (start < 0) start = c;
    last = c;
  }
  if (start >= 0) add(start, last);
  // Too many spans collapse into one from the first to the last, trading extra pixels for fewer
  // uploads.
  if (spans.size() > kMostSpans) spans = {Span{spans.front().first, spans.back().end}};
  return spans;
}

void SharpScaler::ScaleRow(int frame_row, Span span) {
  const std::uint32_t* from = frame_.data() + static_cast<std::size_t>(frame_row) * frame_width_;
  std::uint32_t* to = wide_rows_.data() + static_cast<std::size_t>(frame_row) * picture_width_;
  if (x_whole_) {
    for (int x = span.first; x < span.end; ++x)
      to[x] = from[x_taps_[static_cast<std::size_t>(x)].first];
    return;
  }
  for (int x = span.first; x < span.end; ++x) {
    const Tap& tap = x_taps_[static_cast<std::size_t>(x)];
    to[x] = Mix(from[tap.first], from[tap.second], static_cast<std::uint32_t>(tap.weight));
  }
}

// Rows times the spans' total width, plus the fixed overhead once for each span, in pixels.
long SharpScaler::UploadCost(const Band& band) {
  long pixels = 0;
  for (const Span& span : band.spans) pixels += span.end - span.first;
  return pixels * (band.bottom - band.top) + kUploadPixels * static_cast<long>(band.spans.size());
}

// Both bands as one, over all the rows from the upper's top to the lower's
// bottom (rows between them are up to date, so redrawing them is only a
// cost).
SharpScaler::Band SharpScaler::Joined(const Band& upper, const Band& lower) {
  std::vector<Span> all = upper.spans;
  all.insert(all.end(), lower.spans.begin(), lower.spans.end());
  std::sort(all.begin(), all.end(), [](const Span& x, const Span& y) { return x.first < y.first; });
  Band joined{upper.top, lower.bottom, {}};
  for (const Span& span : all) {
    if (!joined.spans.empty() && span.first <= joined.spans.back().end)
      joined.spans.back().end = std::max(joined.spans.back().end, span.end);
    else
      joined.spans.push_back(span);
  }
  if (joined.spans.size() > kMostSpans)
    joined.spans = {Span{joined.spans.front().first, joined.spans.back().end}};
  return joined;
}

// Bands must arrive from top to bottom, since only the last one is considered for joining. Two
// bands 8 pixels wide and 16 rows high in the same columns, 16 rows apart, cost 2 * (128 + 2048) =
// 4352 apart but 8 * 48 + 2048 = 2432 joined, so they merge.
void SharpScaler::AddBand(std::vector<Band>& bands, Band band) {
  if (band.spans.empty() || band.top >= band.bottom) return;
  if (!bands.empty()) {
    Band joined = Joined(bands.back(), band);
    if (UploadCost(joined) <= UploadCost(bands.back()) + UploadCost(band)) {
      bands.back() = std::move(joined);
      return;
    }
  }
  bands.push_back(std::move(band));
}

std::vector<PictureRect> SharpScaler::Scale(int picture_width, int picture_height) {
  if (picture_width != picture_width_ || picture_height != picture_height_ ||
      x_taps_.size() != static_cast<std::size_t>(picture_width) || all_stale_) {
    picture_width_ = std::max(picture_width, 0);
    picture_height_ = std::max(picture_height, 0);
    x_taps_ = AxisTaps(frame_width_, picture_width_);
    x_whole_ =
        std::all_of(x_taps_.begin(), x_taps_.end(), [](const Tap& t) { return t.weight == 0; });
    y_taps_ = AxisTaps(frame_height_, picture_height_);
    const int columns = (std::max(frame_width_, 0) + column_pixels_ - 1) / column_pixels_;
    // Each reach starts empty, with first beyond end, so the min and max below can widen it. A
    // blended pixel counts for the columns of both frame pixels it reads; otherwise a change in
    // the second would leave it outdated.
    column_picture_.assign(static_cast<std::size_t>(columns), Span{picture_width_, 0});
    for (int p = 0; p < picture_width_; ++p) {
      for (int x : {x_taps_[static_cast<std::size_t>(p)].first,
                    x_taps_[static_cast<std::size_t>(p)].second}) {
        Span& reach = column_picture_[static_cast<std::size_t>(x / column_pixels_)];
        reach.first = std::min(reach.first, p);
        reach.end = std::max(reach.end, p + 1);
      }
    }
    wide_rows_.assign(static_cast<std::size_t>(picture_width_) * frame_height_, 0);
    picture_.assign(static_cast<std::size_t>(picture_width_) * picture_height_, 0);
    // The buffers have just been zeroed, so every column of every row counts as changed.
    Columns all;
    for (int c = 0; c < columns; ++c) all.set(static_cast<std::size_t>(c));
    std::fill(changed_.begin(), changed_.end(), all);
    all_stale_ = false;
  }
  if (frame_width_ <= 0 || frame_height_ <= 0) return {};
  // The sideways pass finishes before any blending down, because a picture row may need two wide
  // rows.
  for (int y = 0; y < frame_height_; ++y) {
    const Columns& changed = changed_[static_cast<std::size_t>(y)];
    if (changed.none()) continue;
    for (const Span& span : PictureSpans(changed)) ScaleRow(y, span);
  }
  // Picture rows whose two frame rows changed in the same columns make one
  // run, redrawn in its spans; runs join into bands, one upload a span.
  std::vector<Band> bands;
  // The first run starts with no columns and no spans, and AddBand drops such empty runs.
  Columns run_columns;
  std::vector<Span> run_spans;
  int run_first = 0;
  auto end_run = [&](int end) { AddBand(bands, Band{run_first, end, run_spans}); };
  for (int j = 0; j < picture_height_; ++j) {
    const Tap& tap = y_taps_[static_cast<std::size_t>(j)];
    // A change in either frame row redraws the picture row. The other row may be unchanged there,
    // but its wide row still holds the right pixels from an earlier call.
    const Columns columns = changed_[static_cast<std::size_t>(tap.first)] |
                            changed_[static_cast<std::size_t>(tap.second)];
    if (columns != run_columns) {
      end_run(j);
      run_columns = columns;
      run_spans = PictureSpans(columns);
      run_first = j;
    }
    const std::uint32_t* a =
        wide_rows_.data() + static_cast<std::size_t>(tap.first) * picture_width_;
    const std::uint32_t* b =
        wide_rows_.data() + static_cast<std::size_t>(tap.second) * picture_width_;
    std::uint32_t* to = picture_.data() + static_cast<std::size_t>(j) * picture_width_;
    const auto w = static_cast<std::uint32_t>(tap.weight);
    for (const Span& span : run_spans) {
      if (w == 0)
        std::memcpy(to + span.first, a + span.first,
                    static_cast<std::size_t>(span.end - span.first) * sizeof(std::uint32_t));
      else
        for (int x = span.first; x < span.end; ++x) to[x] = Mix(a[x], b[x], w);
    }
  }
  end_run(picture_height_);
  // Cleared only now, as both passes read the marks; the next SetFrame starts collecting afresh.
  std::fill(changed_.begin(), changed_.end(), Columns{});
  std::vector<PictureRect> redrawn;
  for (const Band& band : bands)
    for (const Span& span : band.spans)
      redrawn.push_back({span.first, band.top, span.end - span.first, band.bottom - band.top});
  return redrawn;
}

}  // namespace plat
