// Checks that a scripted run reached every step of its script.
#pragma once

#include <gtest/gtest.h>

#include "platform/headless.h"

namespace testing_support {

// Fails, naming the first step left, when the program ended (or a tool
// returned) before the script's steps other than trailing waits had run:
// the checks among those steps were then never made.
::testing::AssertionResult AllStepsRan(const plat::HeadlessBackend& backend);

}  // namespace testing_support
