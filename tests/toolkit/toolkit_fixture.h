// A headless machine with a fresh toolkit, for the toolkit's tests.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless.h"
#include "platform/machine.h"
#include "support/machine_rig.h"
#include "toolkit/toolkit.h"

namespace tk_test {

// The toolkit tests' machine: the shared rig under the name they use.
class Headless : public testing_support::ToolkitRig {
 public:
  using ToolkitRig::ToolkitRig;
};

}  // namespace tk_test
