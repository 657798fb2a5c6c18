/*
 * Resets the state, then polls in text mode until a thrown quit or exit gives the status.
 */
#include "core/program.h"

#include "core/globals.h"
#include "platform/machine.h"

int RunProgram() {
  ResetProgramState();
  try {
    plat::Machine& m = plat::M();
    m.SetTextMode();
    for (;;) m.Poll();
  } catch (const plat::QuitRequest&) {
    return 0;
  } catch (const plat::ProgramExit& exit) {
    return exit.status;
  }
}
