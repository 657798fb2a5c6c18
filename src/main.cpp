// palmaker: the palette maker in an SDL2 window, working on the palette
// files of the current directory.
#include <cstdio>
#include <cstring>

#include "core/program.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    const char* usage = "usage: palmaker [--help | --version]\n"
                        "Edits the palette files (*.tnp) and the order file of the current directory.\n";
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      std::fputs(usage, stdout);
      return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::printf("palmaker %s\n", PALMAKER_VERSION);
      return 0;
    }
    std::fputs(usage, stderr);
    return 2;
  }
  return plat::RunInWindow([] { return RunProgram(); });
}
