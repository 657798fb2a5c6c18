// The window's wheel events as the machine's wheel steps.
#include "platform/sdl/mouse_wheel.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(MouseWheel, UpIsNegativeWhateverTheScrollingDirection) {
  const struct {
    const char* what;
    int y;
    Uint32 direction;
    int steps;
  } cases[] = {
      {"up", 1, SDL_MOUSEWHEEL_NORMAL, -1},
      {"down two", -2, SDL_MOUSEWHEEL_NORMAL, 2},
      {"up, natural scrolling", -1, SDL_MOUSEWHEEL_FLIPPED, -1},
      {"down three, natural scrolling", 3, SDL_MOUSEWHEEL_FLIPPED, 3},
      {"sideways only", 0, SDL_MOUSEWHEEL_NORMAL, 0},
  };
  for (const auto& c : cases) {
    SDL_MouseWheelEvent wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.x = 1;  // horizontal scrolling plays no part
    wheel.y = c.y;
    wheel.direction = c.direction;
    EXPECT_EQ(WheelSteps(wheel), c.steps) << c.what;
  }
}

}  // namespace
}  // namespace plat
