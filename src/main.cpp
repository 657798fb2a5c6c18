// palmaker: the palette maker in an SDL2 window, working on the palette
// files of the current directory, and the verbs of its command line. The
// window back end is a module loaded when the window starts.
#include "app/program.h"
#include "cli/command_line.h"
#include "platform/window_loader.h"

int main(int argc, char** argv) {
  return cli::Main(argc, argv, [] {
    if (const int status = CheckWorkingDirectory(); status != 0) return status;
    return plat::RunInLoadedWindow([] { return RunProgram(); });
  });
}
