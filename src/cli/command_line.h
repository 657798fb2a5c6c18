// palmaker's command line: with no argument the window program, otherwise
// one verb that works on palette files without opening a window.
#pragma once

#include <functional>

namespace cli {

// Parses argv and runs what it asks for. `window_program` runs the window
// program and gives its exit status; it is called only when there are no
// arguments. Returns the exit status: 0 done, 1 failed, 2 usage error.
int Main(int argc, char** argv, const std::function<int()>& window_program);

}  // namespace cli
