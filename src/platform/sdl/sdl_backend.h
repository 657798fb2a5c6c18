// The SDL2 window back end: opens the window, runs the program on a machine
// fed by it, and closes the window when the program ends.
#pragma once

#include <functional>

namespace plat {

// Returns the program's exit status, or 1 when the window cannot be opened.
int RunInWindow(const std::function<int()>& program);

}  // namespace plat
