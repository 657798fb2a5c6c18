// The program's globals as they are at its start, for one run: the
// program's state, the mouse services, the toolkit and the lists' data are
// reset when the scope begins, and the toolkit's forms (with the handlers
// they hold) are dropped when it ends. A machine must be current (see
// plat::MachineScope) for the whole scope.
#pragma once

class ProgramReset {
 public:
  ProgramReset();
  ~ProgramReset();
  ProgramReset(const ProgramReset&) = delete;
  ProgramReset& operator=(const ProgramReset&) = delete;
};
