// The template part of fault_walk.h.
#pragma once

#include <gtest/gtest.h>

namespace reliability {

// Fails a later call on each run until an attempt returns false: with two such calls, n = 1 and 2
// fail and n = 3 returns 2.
template <class Attempt>
int Walk(const FaultStep& step, Attempt attempt, int limit) {
  int failed = 0;
  for (int n = 1; n <= limit; ++n) {
    SCOPED_TRACE(std::string(step.name) + " number " + std::to_string(n) + " fails");
    plat::FileFaults faults;
    faults.*step.count = n;
    if (!attempt(faults)) return failed;
    ++failed;
  }
  ADD_FAILURE() << step.name << ": still failing after " << limit << " runs";
  return failed;
}

}  // namespace reliability
