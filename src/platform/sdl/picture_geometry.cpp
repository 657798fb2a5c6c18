/*
 * Fits a 4:3 picture into the window and converts positions between window and screen. Letterbox
 * gives the rectangle that the other functions take as `picture`. PartAt and PartCentre do the
 * conversion for one axis at a time, with 64-bit products so that large sizes do not overflow.
 */
#include "platform/sdl/picture_geometry.h"

#include <algorithm>
#include <cstdint>

namespace plat {
namespace {

// Which of `count` equal parts of [origin, origin + length) holds `at`.
int PartAt(int at, int origin, int length, int count) {
  // An empty picture maps to part 0 instead of dividing by zero.
  if (length <= 0) return 0;
  const std::int64_t offset = static_cast<std::int64_t>(at) - origin;
  const std::int64_t part = offset < 0 ? -1 : offset * count / length;
  return static_cast<int>(std::clamp<std::int64_t>(part, 0, count - 1));
}

// The middle window position of part `index` of `count` equal parts of a
// span: part i holds the offsets o with o * count / length == i.
int PartCentre(int index, int origin, int length, int count) {
  // First offset of part i, rounded up. With length 10 and count 4, part 1 starts at 3 and part 2
  // at 5, so the centre of part 1 is (3 + 5 - 1) / 2 = 3.
  auto first = [&](std::int64_t i) { return (i * length + count - 1) / count; };
  const std::int64_t begin = first(index);
  // A span shorter than `count` leaves some parts without an offset; the result is then `begin`.
  const std::int64_t end = std::max(first(index + 1), begin + 1);
  return origin + static_cast<int>((begin + end - 1) / 2);
}

}  // namespace

PictureRect Letterbox(int window_width, int window_height) {
  window_width = std::max(window_width, 0);
  window_height = std::max(window_height, 0);
  PictureRect rect;
  // Compares the ratios without division: 1920 x 1080 gives 5760 > 4320, so the height limits and
  // the picture is 1440 wide at x = 240.
  if (static_cast<std::int64_t>(window_width) * 3 > static_cast<std::int64_t>(window_height) * 4) {
    rect.height = window_height;
    rect.width = static_cast<int>(static_cast<std::int64_t>(window_height) * 4 / 3);
  } else {
    rect.width = window_width;
    rect.height = static_cast<int>(static_cast<std::int64_t>(window_width) * 3 / 4);
  }
  rect.x = (window_width - rect.width) / 2;
  rect.y = (window_height - rect.height) / 2;
  return rect;
}

PixelSize SharpScaleSize(const PictureRect& picture, int frame_width, int frame_height) {
  auto enlarged = [](int target, int frame) {
    if (frame <= 0) return 0;
    // Division rounded up: a target of 1440 and a frame of 640 give factor 3, hence 1920.
    const int factor = std::max(1, (std::max(target, 0) + frame - 1) / frame);
    return frame * factor;
  };
  return {enlarged(picture.width, frame_width), enlarged(picture.height, frame_height)};
}

ScreenPoint WindowToScreen(int window_x, int window_y, const PictureRect& picture, int screen_width,
                           int screen_height) {
  return {PartAt(window_x, picture.x, picture.width, screen_width),
          PartAt(window_y, picture.y, picture.height, screen_height)};
}

ScreenPoint ScreenToWindow(int screen_x, int screen_y, const PictureRect& picture, int screen_width,
                           int screen_height) {
  return {PartCentre(screen_x, picture.x, picture.width, screen_width),
          PartCentre(screen_y, picture.y, picture.height, screen_height)};
}

}  // namespace plat
