/*
 * Makes a scripted machine current and reads its text screen, composing before each look so that
 * pending changes show.
 */
#include "support/machine_rig.h"

#include "toolkit/toolkit.h"

namespace testing_support {

ToolkitRig::ToolkitRig(plat::Script script, plat::MouseHardware mouse)
    : MachineRig(std::move(script), mouse), scope_(machine) {
  // Needs scope_, built just before, to have made this machine current.
  tk::ResetToolkit();
}

std::string ToolkitRig::Row(int row, int col, int count) {
  machine.Compose();
  return machine.text.RowText(row, col, count);
}

const plat::TextCell& ToolkitRig::Cell(int row, int col) {
  machine.Compose();
  return machine.text.At(row, col);
}

}  // namespace testing_support
