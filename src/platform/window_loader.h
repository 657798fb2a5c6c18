// The window back end lives in a module of its own (palmaker-window.so, which
// links SDL2), opened only when the window program starts: the command
// line's verbs never load SDL2 or the 50-odd libraries it pulls in.
//
// The module is looked for beside the executable (the build tree) and in
// ../lib/palmaker/modules from it (an installed prefix), both found from
// /proc/self/exe, never through the library search path. It resolves the
// machine's symbols against the executable, which exports them.
#pragma once

#include <functional>

namespace plat {

// The name of the module's entry point: int(const std::function<int()>*),
// plat::RunInWindow behind a C name.
inline constexpr const char* kWindowEntry = "palmaker_run_in_window";

// Loads the module and runs the program in its window: the program's exit
// status, or 1 with one line on stderr when the module or the window cannot
// be opened.
int RunInLoadedWindow(const std::function<int()>& program);

}  // namespace plat
