/*
 * Turns the backend's first unrun step into a test result, where an empty description means
 * success.
 */
#include "support/script_steps.h"

namespace testing_support {

::testing::AssertionResult AllStepsRan(const plat::HeadlessBackend& backend) {
  const std::string unrun = backend.FirstUnrunStep();
  if (unrun.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the run ended before " << unrun << " ran";
}

}  // namespace testing_support
