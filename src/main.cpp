// palmaker: the palette maker in an SDL2 window, working on the palette
// files of the current directory, and the verbs of its command line.
#include "cli/command_line.h"
#include "app/program.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"

int main(int argc, char** argv) {
  return cli::Main(argc, argv, [] { return plat::RunInWindow([] { return RunProgram(); }); });
}
