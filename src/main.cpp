// palmaker: the palette maker in an SDL2 window, working on the palette
// files of the current directory, and the verbs of its command line.
#include "app/program.h"
#include "cli/command_line.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"

int main(int argc, char** argv) {
  return cli::Main(argc, argv, [] {
    if (const int status = CheckWorkingDirectory(); status != 0) return status;
    return plat::RunInWindow([] { return RunProgram(); });
  });
}
