// The rig every headless test stands on, lower floor: MachineRig is a
// machine driven by a script; ToolkitRig makes it current with a fresh
// toolkit. ProgramRig (support/program_rig.h) adds a temporary working
// directory and the program's globals as at start. Fixtures build on these
// instead of wiring the machine up themselves.
#pragma once

#include <string>

#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/text_screen.h"

namespace testing_support {

struct MachineRig {
  explicit MachineRig(plat::Script script = {},
                      plat::MouseHardware mouse = plat::MouseHardware::kPresent)
      : backend(std::move(script)), machine(backend, mouse) {}
  plat::Script& script() { return backend.script(); }

  plat::HeadlessBackend backend;
  plat::Machine machine;
};

// The machine made current, with the toolkit reset on it.
class ToolkitRig : public MachineRig {
 public:
  explicit ToolkitRig(plat::Script script = {},
                      plat::MouseHardware mouse = plat::MouseHardware::kPresent);

  // A row of the text screen after composing, as a person would see it.
  std::string Row(int row, int col = 1, int count = plat::TextScreen::kCols);
  const plat::TextCell& Cell(int row, int col);

 private:
  plat::MachineScope scope_;
};

}  // namespace testing_support
