// palmaker: the palette maker in an SDL2 window, working on the palette
// files of the current directory, and the verbs of its command line.
#include <fcntl.h>

#include "app/program.h"
#include "cli/command_line.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"

int main(int argc, char** argv) {
  // A closed standard descriptor would be taken by the next file opened (the
  // X connection, say), and what is written to it would land there.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) < 0 && open("/dev/null", O_RDWR) < 0) return 1;
  }
  return cli::Main(argc, argv, [] {
    if (const int status = CheckWorkingDirectory(); status != 0) return status;
    return plat::RunInWindow([] { return RunProgram(); });
  });
}
