#include "support/headless_run.h"

#include "app/program.h"
#include "platform/working_dir.h"

namespace testing_support {

std::unique_ptr<HeadlessRun> RunProgramHeadless(const std::string& directory, plat::Script script,
                                                plat::MouseHardware mouse) {
  auto run = std::make_unique<HeadlessRun>(std::move(script), mouse);
  plat::MachineScope scope(run->machine);
  const std::string previous = plat::WorkingDirectory();
  plat::SetWorkingDirectory(directory);
  try {
    run->status = RunProgram();
  } catch (const plat::ScriptExhausted&) {
    run->exhausted = true;
  }
  plat::SetWorkingDirectory(previous);
  return run;
}

}  // namespace testing_support
