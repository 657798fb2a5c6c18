// Runs the whole program headless on a script, in a given directory.
#pragma once

#include <memory>
#include <string>

#include "platform/headless.h"
#include "platform/machine.h"
#include "support/machine_rig.h"

namespace testing_support {

// The machine of one run, kept for looking at after it; RunProgram resets
// the program's globals itself (ProgramReset).
struct HeadlessRun : MachineRig {
  using MachineRig::MachineRig;
  int status = -1;
  bool exhausted = false;  // the script ran out while the program waited
};

// Runs RunProgram() in `directory` until it ends or the script is used up.
// A program that ends normally (status 0) before every step of the script
// ran fails the test, naming the first step left; an end with another
// status is the caller's to judge.
std::unique_ptr<HeadlessRun> RunProgramHeadless(
    const std::string& directory, plat::Script script,
    plat::MouseHardware mouse = plat::MouseHardware::kPresent);

}  // namespace testing_support
