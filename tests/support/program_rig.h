// The rig of tests that run the program's own code: a machine made current
// in a fresh temporary working directory, with the program's globals reset
// (ProgramReset) for the rig's length.
#pragma once

#include "app/program_reset.h"
#include "platform/working_dir.h"
#include "support/machine_rig.h"
#include "support/temp_dir.h"

namespace testing_support {

// The machine made current in a fresh temporary working directory, with
// the program's globals reset.
class ProgramRig : public MachineRig {
 public:
  explicit ProgramRig(plat::MouseHardware mouse = plat::MouseHardware::kPresent,
                      plat::Script script = {});

  TempDir dir;

 private:
  plat::MachineScope scope_;
  plat::WorkingDirectoryScope working_directory_;
  ProgramReset reset_;
};

}  // namespace testing_support
