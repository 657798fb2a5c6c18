#include "support/machine_rig.h"

#include "platform/working_dir.h"
#include "toolkit/toolkit.h"

namespace testing_support {

WorkingDirectoryScope::WorkingDirectoryScope(const std::string& directory)
    : previous_(plat::WorkingDirectory()) {
  plat::SetWorkingDirectory(directory);
}

WorkingDirectoryScope::~WorkingDirectoryScope() {
  plat::SetWorkingDirectory(previous_);
}

ToolkitRig::ToolkitRig(plat::Script script, plat::MouseHardware mouse)
    : MachineRig(std::move(script), mouse), scope_(machine) {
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
