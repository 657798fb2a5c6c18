/*
 * Opens the window, runs the program on a machine built over it, and turns a normal return, a
 * quit, a program exit or an exception into the exit status.
 */
#include "platform/sdl/sdl_backend.h"

#include <cstdio>
#include <exception>
#include <string>

#include "platform/machine.h"
#include "platform/sdl/sdl_window.h"

namespace plat {

int RunInWindow(const std::function<int()>& program) {
  std::string error;
  const std::unique_ptr<SdlWindow> window = SdlWindow::Open(error);
  if (!window) {
    std::fprintf(stderr, "palmaker: cannot open a window: %s\n", error.c_str());
    return 1;
  }
  try {
    // The window outlives the machine built on it: an exception unwinds the scope, then the
    // machine, before a handler runs.
    Machine machine(*window);
    MachineScope scope(machine);
    return program();
  } catch (const QuitRequest&) {
    return 0;
  } catch (const ProgramExit& exit) {
    return exit.status;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "palmaker: %s\n", failure.what());
    return 1;
  }
}

}  // namespace plat

// The window module's entry point (platform/window_loader.h).
extern "C" __attribute__((visibility("default"))) int palmaker_run_in_window(
    const std::function<int()>* program) {
  return plat::RunInWindow(*program);
}
