// Where the picture sits in the window. Both screens fill the largest 4:3
// area that fits the window, centred, with black bars around it (text mode's
// 640 x 400 stretched the way a 4:3 monitor shows it). The same rules, in
// window coordinates, turn pointer positions into screen pixels and back.
#pragma once

namespace plat {

struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The largest centred 4:3 rectangle inside a window of this size.
PictureRect Letterbox(int window_width, int window_height);

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Sharp scaling of a frame into the picture goes through an intermediate
// image: the frame enlarged by whole factors, one per axis, the smallest
// that reach the picture's size (at least 1), with nearest-neighbour; that
// image is then scaled down to the picture with linear filtering. Every
// frame pixel so gets the same share of the picture, and only the edges
// between pixels are blended. This is the intermediate image's size.
PixelSize SharpScaleSize(const PictureRect& picture, int frame_width, int frame_height);

// The screen pixel under a window position, for a screen of
// screen_width x screen_height pixels shown in `picture`; positions outside
// the picture give the nearest edge pixel.
ScreenPoint WindowToScreen(int window_x, int window_y, const PictureRect& picture, int screen_width,
                           int screen_height);

// The window position at the centre of a screen pixel, so that it maps back
// to the same pixel.
ScreenPoint ScreenToWindow(int screen_x, int screen_y, const PictureRect& picture, int screen_width,
                           int screen_height);

}  // namespace plat
