// The window's mouse wheel as the machine's wheel steps.
#pragma once

#include <SDL_events.h>

namespace plat {

// Vertical steps of a wheel event: up (away from the user) is negative, as
// the machine counts them. SDL reports up as positive, and inverts both
// axes when the system's natural scrolling is on (flipped).
inline int WheelSteps(const SDL_MouseWheelEvent& wheel) {
  const int up = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  return -up;
}

}  // namespace plat
