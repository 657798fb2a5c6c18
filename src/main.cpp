// palmaker: the palette maker in an SDL2 window, working on the palette
// files of the current directory, and the verbs of its command line. The
// window back end is a module loaded when the window starts.
#include <fcntl.h>
#include <unistd.h>

#include "app/program.h"
#include "cli/command_line.h"
#include "platform/window_loader.h"

int main(int argc, char** argv) {
  // A closed standard descriptor would be taken by the next file opened (the
  // X connection, say), and what is written to it would land there. Standard
  // output is held read-only, so that output written to it still fails as on
  // the closed descriptor (EBADF) and the close-stdout rule reports it.
  for (int fd = 0; fd <= 2; ++fd) {
    const int mode = fd == STDERR_FILENO ? O_RDWR : O_RDONLY;
    if (fcntl(fd, F_GETFD) < 0 && open("/dev/null", mode) < 0) return 1;
  }
  return cli::Main(argc, argv, [] {
    if (const int status = CheckWorkingDirectory(); status != 0) return status;
    return plat::RunInLoadedWindow([] { return RunProgram(); });
  });
}
