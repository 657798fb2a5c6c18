/*
 * Runs the whole program on a scripted machine and records how it ended. The machine and directory
 * scopes close before the steps are checked, while the machine itself lives on in the returned
 * run.
 */
#include "support/headless_run.h"

#include "app/program.h"
#include "platform/working_dir.h"
#include "support/script_steps.h"

namespace testing_support {

std::unique_ptr<HeadlessRun> RunProgramHeadless(const std::string& directory, plat::Script script,
                                                plat::MouseHardware mouse) {
  auto run = std::make_unique<HeadlessRun>(std::move(script), mouse);
  {
    plat::MachineScope scope(run->machine);
    plat::WorkingDirectoryScope working_directory(directory);
    try {
      // Assigned only if RunProgram returns; a script that runs out leaves -1.
      run->status = RunProgram();
    } catch (const plat::ScriptExhausted&) {
      run->exhausted = true;
    }
  }
  if (!run->exhausted && run->status == 0) {
    EXPECT_TRUE(AllStepsRan(run->backend));
  }
  return run;
}

}  // namespace testing_support
