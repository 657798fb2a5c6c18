/*
 * Builds the rig's members in declaration order, so dir exists before working_directory_ takes its
 * path.
 */
#include "support/program_rig.h"

namespace testing_support {

ProgramRig::ProgramRig(plat::MouseHardware mouse, plat::Script script)
    : MachineRig(std::move(script), mouse), scope_(machine), working_directory_(dir.path()) {}

}  // namespace testing_support
