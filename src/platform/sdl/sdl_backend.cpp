#include "platform/sdl/sdl_backend.h"

namespace plat {
// Placeholder until the window back end lands.
int RunInWindow(const std::function<int()>&) { return 1; }
}  // namespace plat
